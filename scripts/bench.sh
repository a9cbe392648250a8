#!/usr/bin/env bash
# Runs every benchmark program of a build folder: scripts/bench.sh BUILD_DIR [benchmark options].
# Benchmarks are measured by hand and reported, never run as tests.
set -euo pipefail
build="${1:?usage: scripts/bench.sh BUILD_DIR [options]}"
shift
targets=(collision_bench hud_bench match_frame_bench match_bench bot_match_bench renderer_bench net_bench)
# The editor's bench exists unless the editor was left out of the build.
if grep -q "^editor_redraw_bench:" "$build/Makefile" 2>/dev/null || [ -f "$build/build.ninja" ]; then
  targets+=(editor_redraw_bench)
fi
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"
found=0
for program in "$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  "$program" "$@"
done
if [ "$found" = 0 ]; then
  echo "no benchmark programs in $build/bench (configure with -DVT_BENCH=ON)" >&2
  exit 1
fi
