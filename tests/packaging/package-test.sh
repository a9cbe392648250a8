#!/usr/bin/env bash
# Builds the Debian package of the build into a temporary folder and checks what it holds:
# the programs, plug-ins, shipped data, guide, desktop entries, icons, metainfo and manual
# pages under /usr, and the libraries it depends on.
# usage: package-test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/vantors2_*.deb)
[ -f "${debs[0]}" ] || fail "no vantors2_*.deb in $(ls "$work")"
deb=${debs[0]}
case $(basename "$deb") in
  vantors2_*_"$(dpkg --print-architecture)".deb) ;;
  *) fail "the package's name is not the Debian default: $(basename "$deb")" ;;
esac
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/bin/vantors2 /usr/bin/VTMapEditor /usr/bin/vtmtool \
  /usr/lib/vantors2/Plugins/VTMEP_AddTexture.so /usr/lib/vantors2/Plugins/VTMEPMergeMap.so \
  /usr/share/vantors2/Data/VTgfx.gtb /usr/share/vantors2/Data/VTwep.wtb /usr/share/vantors2/Data/VTsnd.stb \
  /usr/share/vantors2/Data/binds.cfg /usr/share/vantors2/Data/LDefault.vtv /usr/share/vantors2/Data/Maps/arena.vtm \
  /usr/share/vantors2/Data/BotFiles/Bots.cfg /usr/share/doc/vantors2/doc.html \
  /usr/share/applications/org.example.vantors2.desktop \
  /usr/share/applications/org.example.vantors2.VTMapEditor.desktop \
  /usr/share/metainfo/org.example.vantors2.metainfo.xml \
  /usr/share/icons/hicolor/16x16/apps/vantors2.png /usr/share/icons/hicolor/256x256/apps/VTMapEditor.png \
  /usr/share/man/man6/vantors2.6.gz /usr/share/man/man6/VTMapEditor.6.gz /usr/share/man/man1/vtmtool.1.gz; do
  grep -qx "$f" "$work/contents" || fail "the package has no $f"
done
! grep -q 'Prefs.dat$' "$work/contents" || fail "the package holds preferences"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libqt6widgets6 libfreetype6 libfontconfig1 fonts-liberation libgl1,; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
echo "package test passed: $(basename "$deb")"
