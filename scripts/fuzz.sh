#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build, several processes at once, then:
#   - merges what each target found into fuzz/corpus/<target>/, keeping only inputs that add
#     coverage and are small (so the committed corpus stays a few hundred KB a target),
#   - keeps every input that crashed, leaked, hung or ran out of memory under
#     fuzz/regressions/<target>/, which the test command replays,
#   - prints a table of executions, speed and coverage per target.
# Each target runs for SECONDS seconds, or, with FUZZ_RUNS=N, until it has executed N inputs:
# then the executions are shared out among processes of FUZZ_SHARD_RUNS inputs each (1,000,000
# by default), so a slow target uses several processors and a fast one finishes in one process.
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
# Half the processors run at once (each shard of a target is one process); at least one.
jobs=${FUZZ_JOBS:-$(( $(nproc) / 2 ))}
[ "$jobs" -ge 1 ] || jobs=1
# New inputs above this size are not kept in the corpus.
max_keep=${FUZZ_MAX_KEEP:-16384}
runs=${FUZZ_RUNS:-0}
shard_runs=${FUZZ_SHARD_RUNS:-1000000}
[[ "$runs" =~ ^[0-9]+$ && "$shard_runs" =~ ^[1-9][0-9]*$ ]] ||
    { echo "FUZZ_RUNS and FUZZ_SHARD_RUNS must be whole numbers" >&2; exit 2; }

run="$root/$build/fuzz/run"
rm -rf "$run"
mkdir -p "$run"

# One process of a target: in its own folder, with its own folder of new inputs and of faults,
# all reading the committed corpus. Every fault stops one run of the fuzzer; it starts again
# until its time or its executions are used up, so one fault does not cost the rest.
run_shard() {
    local t=$1 shard=$2 seconds=$3 runs=$4 root=$5 bin=$6 run=$7
    local dir="$run/$t/$shard"
    mkdir -p "$dir/new" "$dir/artifacts" "$root/fuzz/corpus/$t"
    local dict=()
    [ -f "$root/fuzz/dict/$t.dict" ] && dict=("-dict=$root/fuzz/dict/$t.dict")
    local limit=() start=$SECONDS done=0 left=$seconds
    [ "$runs" -eq 0 ] || left=$runs
    : >"$dir/log"
    while [ "$left" -gt 0 ]; do
        if [ "$runs" -gt 0 ]; then
            limit=("-runs=$(( runs - done ))")
        else
            limit=("-max_total_time=$(( seconds - (SECONDS - start) ))")
        fi
        ( cd "$dir" && ASAN_OPTIONS=detect_leaks=1 nice "$root/$bin/$t" "${dict[@]}" "${limit[@]}" \
            -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
            "$dir/new" "$root/fuzz/corpus/$t" ) >"$dir/last.log" 2>&1
        cat "$dir/last.log" >>"$dir/log"
        if [ "$runs" -gt 0 ]; then
            local ran
            ran=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$dir/last.log" | awk '{s += $2} END {print s + 0}')
            # A fuzzer that stops before it runs anything would otherwise start again for ever.
            [ "$ran" -gt 0 ] || ran=$(( runs - done ))
            done=$(( done + ran ))
            left=$(( runs - done ))
        else
            left=$(( seconds - (SECONDS - start) ))
        fi
    done
    rm -f "$dir/last.log"
    echo $(( SECONDS - start )) >"$dir/seconds"
}

# After its processes: the small new inputs are merged into the committed corpus (only those
# that add coverage stay), and every input that found a fault becomes a regression case.
finish_target() {
    local t=$1 root=$2 bin=$3 run=$4 max_keep=$5
    local dir="$run/$t"
    mkdir -p "$dir/new"
    find "$dir" -mindepth 3 -maxdepth 3 -path "$dir/*/new/*" -type f -size -"$(( max_keep + 1 ))"c \
        -exec cp -n -t "$dir/new" {} +
    if [ -n "$(ls -A "$dir/new")" ]; then
        ( cd "$dir" && nice "$root/$bin/$t" -merge=1 -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
            "$root/fuzz/corpus/$t" "$dir/new" ) >"$dir/merge.log" 2>&1
    fi
    if [ -n "$(find "$dir" -path '*/artifacts/*' -type f -print -quit)" ]; then
        mkdir -p "$root/fuzz/regressions/$t"
        find "$dir" -path '*/artifacts/*' -type f -exec cp -n -t "$root/fuzz/regressions/$t" {} +
    fi
}
export -f run_shard finish_target

for t in "${targets[@]}"; do
    if [ "$runs" -gt 0 ]; then
        shards=$(( (runs + shard_runs - 1) / shard_runs ))
        for (( s = 0; s < shards; ++s )); do
            share=$shard_runs
            [ $(( (s + 1) * shard_runs )) -le "$runs" ] || share=$(( runs - s * shard_runs ))
            echo "$t $s $share"
        done
    else
        echo "$t 0 0"
    fi
done |
    xargs -P "$jobs" -L 1 bash -c 'run_shard "$5" "$6" "$1" "$7" "$2" "$3" "$4"' _ \
        "$seconds" "$root" "$bin" "$run"

printf '%s\n' "${targets[@]}" |
    xargs -P "$jobs" -I{} bash -c 'finish_target "$@"' _ {} "$root" "$bin" "$run" "$max_keep"

# The table: executions summed over the runs of a target, its speed (executions over the
# seconds its processes ran), the coverage its last run reached, and faults.
status=0
printf '%-28s %12s %8s %7s %7s %6s %9s %7s\n' target executions exec/s cov ft corpus corpusKB faults
for t in "${targets[@]}"; do
    execs=$(cat "$run/$t"/*/log | grep -o 'stat::number_of_executed_units: [0-9]*' | awk '{s += $2} END {print s + 0}')
    busy=$(cat "$run/$t"/*/seconds 2>/dev/null | awk '{s += $1} END {print s + 0}')
    [ "$busy" -gt 0 ] || busy=1
    speed=$(( execs / busy ))
    last=$(grep -hE '^#[0-9]+.*cov: ' "$run/$t/0/log" | tail -n 1)
    cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    files=$(find "fuzz/corpus/$t" -type f | wc -l)
    kb=$(( $(find "fuzz/corpus/$t" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}') / 1024 ))
    faults=$(find "$run/$t" -path '*/artifacts/*' -type f | wc -l)
    [ "$faults" -eq 0 ] || status=1
    printf '%-28s %12s %8s %7s %7s %6s %9s %7s\n' "$t" "$execs" "$speed" "${cov:--}" "${ft:--}" "$files" "$kb" "$faults"
done
[ "$status" -eq 0 ] || echo "faults found: see fuzz/regressions/ and $run/<target>/<shard>/log"
exit "$status"
