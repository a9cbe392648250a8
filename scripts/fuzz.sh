#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS seconds each, several at once, then:
#   - merges what each target found into fuzz/corpus/<target>/, keeping only inputs that add
#     coverage and are small (so the committed corpus stays a few hundred KB a target),
#   - keeps every input that crashed, leaked, hung or ran out of memory under
#     fuzz/regressions/<target>/, which the test command replays,
#   - prints a table of executions, speed and coverage per target.
# Usage: scripts/fuzz.sh [SECONDS] [FUZZ_BUILD_DIR] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-60}
build=${2:-build-fuzz}
shift 2 2>/dev/null || shift $#
bin="$build/fuzz/bin"
[ -d "$bin" ] || { echo "no fuzz targets in $bin (run make fuzz-build first)" >&2; exit 2; }

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(find "$bin" -maxdepth 1 -type f -executable -printf '%f\n' | sort)
fi
# Half the processors run at once (each target is one process); at least one.
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 ))}
[ "$jobs" -ge 1 ] || jobs=1
# New inputs above this size are not kept in the corpus.
max_keep=${FUZZ_MAX_KEEP:-16384}

run="$root/$build/fuzz/run"
rm -rf "$run"
mkdir -p "$run"

run_one() {
    local t=$1 seconds=$2 root=$3 bin=$4 run=$5 max_keep=$6
    local dir="$run/$t"
    mkdir -p "$dir/new" "$dir/artifacts" "$root/fuzz/corpus/$t"
    local dict=()
    [ -f "$root/fuzz/dict/$t.dict" ] && dict=("-dict=$root/fuzz/dict/$t.dict")
    # Every fault stops one run; the target starts again until its time is used, so one fault
    # does not cost the rest of the run.
    local start=$SECONDS left=$seconds
    : >"$dir/log"
    while [ "$left" -gt 0 ]; do
        ( cd "$dir" && ASAN_OPTIONS=detect_leaks=1 nice "$root/$bin/$t" "${dict[@]}" \
            -max_total_time="$left" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
            "$dir/new" "$root/fuzz/corpus/$t" ) >>"$dir/log" 2>&1
        left=$(( seconds - (SECONDS - start) ))
    done
    # Merge the small new inputs into the committed corpus: only those that add coverage stay.
    find "$dir/new" -type f -size +"$max_keep"c -delete
    if [ -n "$(ls -A "$dir/new")" ]; then
        ( cd "$dir" && nice "$root/$bin/$t" -merge=1 -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
            "$root/fuzz/corpus/$t" "$dir/new" ) >"$dir/merge.log" 2>&1
    fi
    # Every input that found a fault becomes a regression case.
    if [ -n "$(ls -A "$dir/artifacts")" ]; then
        mkdir -p "$root/fuzz/regressions/$t"
        cp "$dir/artifacts"/* "$root/fuzz/regressions/$t/"
    fi
}
export -f run_one

printf '%s\n' "${targets[@]}" |
    xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$root" "$bin" "$run" "$max_keep"

# The table: executions summed over the runs of a target, speed and the coverage it reached.
status=0
printf '%-28s %12s %8s %7s %7s %6s %9s %7s\n' target executions exec/s cov ft corpus corpusKB faults
for t in "${targets[@]}"; do
    log="$run/$t/log"
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
    speed=$(( execs / seconds ))
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1)
    cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    files=$(find "fuzz/corpus/$t" -type f | wc -l)
    kb=$(( $(find "fuzz/corpus/$t" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}') / 1024 ))
    faults=$(find "$run/$t/artifacts" -type f | wc -l)
    [ "$faults" -eq 0 ] || status=1
    printf '%-28s %12s %8s %7s %7s %6s %9s %7s\n' "$t" "$execs" "$speed" "${cov:--}" "${ft:--}" "$files" "$kb" "$faults"
done
[ "$status" -eq 0 ] || echo "faults found: see fuzz/regressions/ and $run/<target>/log"
exit "$status"
