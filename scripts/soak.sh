#!/usr/bin/env bash
# The long soak: builds the release build and runs the soak program (32 bots, every shipped map,
# free-for-all and team, varying frame steps) for MINUTES minutes (60 by default), FRAMES frames
# a match (20000 by default). Fails on the first fault or on heap growth between rounds.
# Usage: scripts/soak.sh [MINUTES] [FRAMES] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
frames=${2:-20000}
build=${3:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target vt_soak
exec "$build/tests/bin/vt_soak" --frames "$frames" --minutes "$minutes" --rounds 2
