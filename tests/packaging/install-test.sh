#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from there with a
# temporary home: what the player makes lands in the player's folder or where the game was
# started, nothing under the prefix changes (file lists compared: a root test could write
# anywhere, so permissions would prove nothing), and the player's maps list and play before
# the shipped ones. Then the installed desktop files are validated.
# usage: install-test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
start=$work/start
player=$home/.local/share/vantors2
mkdir -p "$home" "$start"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The installed game, headless and repeatable, started in the start folder with the test's home.
game() {
  (cd "$start" && env -u XDG_DATA_HOME HOME="$home" timeout 60 "$prefix/bin/vantors2" \
    --headless --fixed-step 1 --seed 7 "$@")
}
listing() { (cd "$prefix" && find . -printf '%p %s\n' | LC_ALL=C sort); }
# A report without its "map" line, to compare two matches on the same bytes under two names.
soldiers() { grep -v '"map":\|Loading map\|>save\|Saved map' "$1"; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/vantors2 bin/VTMapEditor bin/vtmtool lib/vantors2/Plugins/VTMEP_AddTexture.so \
  lib/vantors2/Plugins/VTMEPMergeMap.so share/vantors2/Data/VTgfx.gtb share/vantors2/Data/Maps/arena.vtm \
  share/doc/vantors2/doc.html share/icons/hicolor/48x48/apps/vantors2.png \
  share/icons/hicolor/256x256/apps/VTMapEditor.png share/man/man6/vantors2.6.gz \
  share/man/man6/VTMapEditor.6.gz share/man/man1/vtmtool.1.gz; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
[ ! -e "$prefix/share/vantors2/Data/Prefs.dat" ] || fail "the player's preferences were installed"
listing >"$work/before"

# A match: the report and the recording named on the command line land in the start folder,
# the log, the start marks and the preferences in the player's folder.
mkdir -p "$start/out"
game --frames 300 --map arena --report out/report.json --record match.vtd
grep -q '"match": true' "$start/out/report.json" || fail "no report in the start folder"
[ -s "$start/match.vtd" ] || fail "no recording in the start folder"
for f in Log.txt prelog.txt Data/Prefs.dat; do [ -s "$player/$f" ] || fail "no $f in the player's folder"; done
grep -q 'Loaded "Cursor"' "$player/Log.txt" || fail "the shipped graphics table was not read"

# A map saved from the in-game editor's console goes to the player's folder, with the match's
# recording in the player's Demos.
game --frames 30 --map duel --exec "save mine" --report "$work/save.json"
[ -s "$player/Data/Maps/mine.vtm" ] || fail "the saved map is not in the player's folder"
[ -s "$player/Demos/last.vtd" ] || fail "no recording in the player's Demos folder"

# The menu's map list holds it: the list starts on its middle entry, so Down (or Up) is pressed
# as often as the saved map lies after (or before) it.
mapfile -t maps < <({ ls "$prefix/share/vantors2/Data/Maps"; echo mine.vtm; } | LC_ALL=C sort -u)
for i in "${!maps[@]}"; do [ "${maps[$i]}" = mine.vtm ] && at=$i; done
steps=$((at - ${#maps[@]} / 2))
key=DownArrow
[ $steps -ge 0 ] || { key=UpArrow; steps=$((-steps)); }
{
  echo "2 down Enter"
  echo "3 up Enter"
  frame=6
  for _ in $(seq 1 $steps); do
    echo "$frame down $key"
    echo "$((frame + 1)) up $key"
    frame=$((frame + 3))
  done
  echo "$((frame + 3)) down Enter"
  echo "$((frame + 4)) up Enter"
} >"$start/menu.txt"
game --frames 120 --input-script menu.txt --report "$work/menu.json"
grep -q '"map": "mine.vtm"' "$work/menu.json" || fail "the menu did not start the player's map: $(grep '"map"' "$work/menu.json")"
grep -q '"match": true' "$work/menu.json" || fail "the player's map did not play"

# A player's map of a shipped map's name is the one that plays (here the duel map saved as
# arena: the same match as on duel), and the one a recording of it is checked against.
game --frames 200 --map duel --report "$work/duel.json"
game --frames 30 --map duel --exec "save arena"
game --frames 200 --map arena --record "$work/arena.vtd" --report "$work/arena.json"
diff <(soldiers "$work/duel.json") <(soldiers "$work/arena.json") >/dev/null ||
  fail "the player's arena did not play: the match differs from the duel map's"
game --replay "$work/arena.vtd" --report "$work/replayed.json" || fail "the recording's map check refused the player's map"
cmp -s "$work/arena.json" "$work/replayed.json" || fail "the replay differs from the recorded match"

# $XDG_DATA_HOME counts when it is an absolute path, and only then.
(cd "$start" && HOME="$home" XDG_DATA_HOME="$work/xdg" "$prefix/bin/vantors2" --headless --frames 2)
[ -s "$work/xdg/vantors2/Log.txt" ] || fail "an absolute XDG_DATA_HOME was not used"
(cd "$start" && HOME="$home" XDG_DATA_HOME="relative" "$prefix/bin/vantors2" --headless --frames 2)
[ ! -e "$start/relative" ] || fail "a relative XDG_DATA_HOME was used"

listing | diff "$work/before" - || fail "files under the prefix changed"

# --help and --version need no display; the desktop files are valid.
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/VTMapEditor" --version | grep -q '^VTMapEditor [0-9]' ||
  fail "VTMapEditor --version"
"$prefix/bin/vantors2" --version | grep -q '^vantors2 [0-9]' || fail "vantors2 --version"
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null
echo "install test passed"
