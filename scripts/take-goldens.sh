#!/usr/bin/env bash
# Takes the golden pictures of both back-ends anew: scripts/take-goldens.sh BUILD_DIR OUT_DIR
# writes OUT_DIR/opengl/*.png and OUT_DIR/soft/*.png: the front end's main menu at frame 400,
# and matches of 1, 32 and 128 soldiers on arena and skyline at frames 400 and 2,000, all with
# --seed 1 --fixed-step 1, preferences at their defaults (quality High, effects scaling off),
# 800 x 600, Mesa's software rasteriser on one thread, each scene in a private Xvfb server.
# To renew the kept pictures: scripts/take-goldens.sh build tests/game/platform/golden
# GOLDEN_JOBS (default 4) scenes are taken at once.
set -euo pipefail
build="${1:?usage: scripts/take-goldens.sh BUILD_DIR OUT_DIR}"
out="${2:?usage: scripts/take-goldens.sh BUILD_DIR OUT_DIR}"
jobs="${GOLDEN_JOBS:-4}"
cmake --build "$build" --target golden_picture_test -j "$(nproc)"
program="$build/tests/bin/golden_picture_test"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
export VT_TAKE_GOLDENS="$out" LP_NUM_THREADS=1
"$program" --gtest_list_tests --gtest_filter='*GoldenPictures*' |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' |
  xargs -P "$jobs" -I{} sh -c '"$0" --gtest_filter="$1" > /dev/null || { echo "failed: $1" >&2; exit 255; }' \
    "$program" {}
ls "$out"/opengl "$out"/soft
