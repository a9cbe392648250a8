#!/usr/bin/env bash
# Feeds check-layers.sh one small file per case and checks that it refuses each break of the
# layer rules, naming the file and line, and lets the allowed includes pass.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

failures=0
# expect path include-line
run_case() {
    local expect="$1" path="$2" line="$3" out status
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$path")"
    printf '// A file of the case.\n%s\nint x;\n' "$line" >"$tree/$path"
    out=$(bash "$check" "$tree" ${widgets:+--widgets "$widgets"} "$path" 2>&1)
    status=$?
    if [ "$expect" = bad ]; then
        if [ $status -ne 1 ] || [[ "$out" != "$path:2: "* ]]; then
            echo "FAIL: $path with '$line' should be refused at line 2 (exit $status): $out"
            failures=$((failures + 1))
        fi
    elif [ $status -ne 0 ]; then
        echo "FAIL: $path with '$line' should pass (exit $status): $out"
        failures=$((failures + 1))
    fi
}

widgets=""
while IFS='|' read -r expect path line; do
    [ -n "$expect" ] && run_case "$expect" "$path" "$line"
done <<'CASES'
bad|game/world/Map.cpp|#include <SDL.h>
bad|game/shell/GameApp.cpp|#include <SDL2/SDL_timer.h>
bad|editor/core/View.cpp|#include <GL/gl.h>
bad|tools/vtmtool/Render.cpp|#include <ft2build.h>
bad|game/platform/Text.cpp|#include FT_FREETYPE_H
bad|game/platform/Fonts.cpp|#include <fontconfig/fontconfig.h>
bad|tests/game/world/MapTest.cpp|#include <SDL.h>
bad|fuzz/world/map_fuzz.cpp|#include <X11/Xlib.h>
bad|editor/core/Map.h|#include <QWidget>
bad|editor/core/Map.h|#include <QMessageBox>
bad|editor/core/Map.h|  #  include <QApplication>
bad|editor/core/Map.h|#include <QtWidgets/QDialog>
bad|editor/core/Map.h|#include <QtWidgets>
bad|editor/MainWindow.cpp|#include "game/world/GameMap.h"
bad|tools/vtmtool/Tool.cpp|#include "game/platform/Log.h"
bad|plugins/mergemap/Merge.cpp|#include "game/world/Collision.h"
bad|common/Bytes.h|#include "game/world/Rect.h"
bad|common/Bytes.h|#include "editor/core/VTMapUnit.h"
bad|common/Bytes.h|#include <QString>
bad|common/Bytes.h|#include <QtCore/QFile>
bad|game/world/Map.cpp|#include "../../common/Bytes.h"
bad|game/world/Map.cpp|#include "game/anim/../world/Rect.h"
bad|game/shell/GameApp.cpp|#include <enet/enet.h>
bad|fuzz/net/message_fuzz.cpp|#include <enet/enet.h>
bad|game/platform/sdl/Window.cpp|#include <enet/types.h>
bad|game/world/GameWorld.cpp|#include "game/shell/GameApp.h"
bad|game/world/bots/BotChat.cpp|#include "game/shell/Console.h"
bad|game/soldier/Soldier.cpp|#include "game/shell/ConsoleCommandTable.h"
bad|game/weapons/Bullet.cpp|  #  include "game/shell/GameApp.h"
bad|game/anim/Animator.h|#include "game/shell/Preferences.h"
bad|game/platform/InputSystem.cpp|#include "game/world/KeyCommand.h"
bad|game/platform/sdl/Window.cpp|#include "game/shell/CommandLine.h"
bad|game/replay/RecordingReader.cpp|#include "game/platform/Log.h"
bad|game/world/GameWorld.cpp|float step = gApp->frameDelta();
bad|game/weapons/Weapon.cpp|sprite = gApp != nullptr ? 1 : 0;
bad|game/anim/Animator.cpp|extern GameApp* gApp;
bad|game/platform/Log.cpp|if (gApp) return;
ok|game/shell/Entry.cpp|gApp = app.get();
ok|tests/game/world/HeadlessMatch.cpp|gApp = app_.get();
ok|bench/world/hud_bench.cpp|gApp = app.get();
ok|game/world/GameWorld.cpp|float step = services_.frameDelta();  // once gApp->frameDelta()
ok|game/world/GameWorld.cpp|int gAppleCount = 0;
ok|game/world/GameWorld.cpp|int myGApp = 0;
ok|game/world/GameWorld.cpp|#include "game/world/MatchServices.h"
ok|game/world/GameWorld.cpp|#include "game/platform/Renderer.h"
ok|game/weapons/Bullet.cpp|#include "game/soldier/Soldier.h"
ok|game/shell/GameApp.cpp|#include "game/world/GameWorld.h"
ok|game/shell/GameApp.cpp|#include "game/shell/Console.h"
ok|game/platform/sdl/Window.cpp|#include "game/platform/Window.h"
ok|game/replay/RecordingReader.cpp|#include "game/replay/Recording.h"
ok|tests/game/world/HeadlessMatch.h|#include "game/shell/GameApp.h"
ok|game/platform/sdl/Window.cpp|#include <SDL.h>
ok|game/platform/sdl/X11Window.cpp|#include <X11/Xlib.h>
ok|game/platform/gl/GLFont.cpp|#include FT_FREETYPE_H
ok|game/platform/gl/GLRenderer.cpp|#include <GL/gl.h>
ok|tests/game/platform/gl/WindowTest.cpp|#include <SDL.h>
ok|game/world/Map.cpp|// #include <SDL.h>
ok|game/net/Connection.cpp|#include <enet/enet.h>
ok|tests/game/net/ConnectionTest.cpp|#include <enet/enet.h>
ok|editor/core/Map.h|#include <QImage>
ok|editor/core/Map.h|#include <QtGui/QPen>
ok|editor/core/Map.h|#include "common/FileReplace.h"
ok|editor/MainWindow.cpp|#include <QMainWindow>
ok|tools/vtmtool/Tool.cpp|#include "editor/core/VTMapUnit.h"
ok|common/Bytes.h|#include "common/FileReplace.h"
ok|common/Bytes.h|#include <cstdint>
ok|tests/content/CrossReaderTest.cpp|#include "game/world/GameMap.h"
CASES

# With a folder of Widgets headers, every header in it counts.
widgets=$(mktemp -d)
touch "$widgets/QFancyWidget" "$widgets/qfancywidget.h"
run_case bad editor/core/Map.h '#include <QFancyWidget>'
run_case ok editor/core/Map.h '#include <QImage>'
rm -rf "$widgets"

# Every break in a file is reported, each with its line.
rm -rf "${tree:?}"/*
mkdir -p "$tree/common"
printf '#include <cstdint>\n#include <SDL.h>\n#include "game/world/Rect.h"\n' >"$tree/common/Two.h"
out=$(bash "$check" "$tree" common/Two.h 2>&1)
if [ $? -ne 1 ] || [ "$(grep -c '^common/Two.h:[23]: ' <<<"$out")" -ne 2 ]; then
    echo "FAIL: both breaks of common/Two.h should be reported: $out"
    failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "every case passed"
