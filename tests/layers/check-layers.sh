#!/usr/bin/env bash
# Checks the include rules of the layers:
#   - SDL, OpenGL, X11, fontconfig and FreeType only in game/platform/sdl, game/platform/gl and
#     the platform's tests (tests/game/platform);
#   - ENet only in game/net and its tests (tests/game/net);
#   - editor/core uses QtCore and QtGui only, never a QtWidgets header;
#   - editor/, tools/ and plugins/ include no game header ("game/...");
#   - common/ includes only common/ headers and the C/C++ libraries (no Qt, no game or editor);
#   - the game's layers point downward: game/platform includes no other game folder, game/replay
#     none but its own; game/world, game/soldier, game/weapons and game/anim include no
#     game/shell header (a match reaches the application only through its MatchServices);
#   - the application object gApp is named only in game/shell (and in tests, benchmarks and
#     fuzz targets, which make one); comments do not count;
#   - quoted includes are rooted at the repository root, never "../".
#
# check-layers.sh ROOT [--widgets DIR] [FILE...]
# FILEs are paths relative to ROOT; without them every tracked .cpp and .h file is checked.
# DIR holds the QtWidgets headers; every header there counts as a Widgets header (without it a
# short built-in list of the common ones is used). Prints each break of a rule; exits 1 if any.
set -euo pipefail

root="${1:?usage: check-layers.sh ROOT [--widgets DIR] [FILE...]}"
shift
widgets_dir=""
if [ "${1:-}" = "--widgets" ]; then
    widgets_dir="${2:?--widgets needs a folder}"
    shift 2
fi
cd "$root"

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git ls-files '*.cpp' '*.h')
    else
        mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print |
            sed 's|^\./||' | sort)
    fi
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "check-layers: no source files found in $root" >&2
    exit 1
fi

# The Widgets headers, one name a line: the class headers of the installed module, or the
# common ones.
widgets=$(mktemp)
trap 'rm -f "$widgets"' EXIT
if [ -n "$widgets_dir" ] && [ -d "$widgets_dir" ]; then
    ls "$widgets_dir" | grep -E '^Q[A-Za-z0-9]+$' >"$widgets" || true
fi
if [ ! -s "$widgets" ]; then
    printf '%s\n' QWidget QDialog QMainWindow QMessageBox QApplication QPushButton QLabel \
        QLineEdit QFileDialog QMenu QMenuBar QToolBar QStatusBar QScrollArea QCheckBox \
        QComboBox QSpinBox QDoubleSpinBox QListWidget QTreeWidget QTableWidget QGroupBox \
        QVBoxLayout QHBoxLayout QGridLayout QFormLayout QDialogButtonBox QInputDialog \
        QColorDialog QSplitter QTabWidget QDockWidget QFrame QToolButton QRadioButton \
        QSlider QGraphicsView QGraphicsScene >"$widgets"
fi

awk -v widgets="$widgets" '
BEGIN {
    while ((getline name < widgets) > 0) widget[name] = 1
    bad = 0
}
function report(why) {
    printf "%s:%d: #include %s: %s\n", FILENAME, FNR, target, why
    bad = 1
}
function reportName(why) {
    printf "%s:%d: gApp: %s\n", FILENAME, FNR, why
    bad = 1
}
# The global application object, outside the shell: the code of a line without its // comment.
FILENAME ~ /^game\// && FILENAME !~ /^game\/shell\// {
    code = $0
    sub(/\/\/.*$/, "", code)
    if (code ~ /(^|[^A-Za-z0-9_])gApp([^A-Za-z0-9_]|$)/)
        reportName("only game/shell names the application object; a match uses its MatchServices")
}
/^[ \t]*#[ \t]*include/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    quoted = substr(line, 1, 1) == "\""
    if (quoted || substr(line, 1, 1) == "<") {
        target = substr(line, 2)
        sub(/[">].*$/, "", target)
    } else {
        # A macro include such as FreeType'"'"'s FT_FREETYPE_H.
        target = line
        sub(/[ \t\/].*$/, "", target)
    }
    path = FILENAME
    platform_code = path ~ /^game\/platform\/(sdl|gl)\// || path ~ /^tests\/game\/platform\//

    if (target ~ /^(SDL|GL\/|GLES|EGL\/|X11\/|fontconfig\/|ft2build\.h|freetype|FT_)/ && !platform_code)
        report("SDL, OpenGL, X11, fontconfig and FreeType belong to game/platform/sdl and game/platform/gl")
    if (target ~ /^enet\// && path !~ /^game\/net\// && path !~ /^tests\/game\/net\//)
        report("ENet belongs to game/net")
    if (path ~ /^editor\/core\//) {
        header = target
        sub(/^QtWidgets\//, "", header)
        if (target ~ /^QtWidgets(\/|$)/ || (header in widget))
            report("editor/core uses QtCore and QtGui only, never QtWidgets")
    }
    if (path ~ /^(editor|tools|plugins)\// && quoted && target ~ /^game\//)
        report("the editor, the tools and the plug-ins never include game code")
    if (path ~ /^common\//) {
        if (quoted && target !~ /^common\//)
            report("common/ includes only common/ and the C/C++ libraries")
        else if (!quoted && target ~ /^Q/)
            report("common/ does not use Qt")
    }
    if (quoted && path ~ /^game\/platform\// && target ~ /^game\// && target !~ /^game\/platform\//)
        report("game/platform is the lowest game layer and includes no other game folder")
    if (quoted && path ~ /^game\/replay\// && target ~ /^game\// && target !~ /^game\/replay\//)
        report("game/replay is free of the rest of the game")
    if (quoted && path ~ /^game\/(world|soldier|weapons|anim)\// && target ~ /^game\/shell\//)
        report("the match (world, soldier, weapons, anim) never includes the shell; it is given MatchServices")
    if (quoted && (target ~ /^\.\.\// || target ~ /\/\.\.\//))
        report("includes are rooted at the repository root, never \"../\"")
}
END { exit bad }
' "${files[@]}"
