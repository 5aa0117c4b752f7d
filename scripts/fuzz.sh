#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang++-14 and libFuzzer (ASan and
# UBSan on) and runs each one for a bounded time, starting from a copy of its
# committed corpus, so the repository is never changed.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# Default: 20 seconds for each target that tests/fuzz/CMakeLists.txt lists
# (BorvikFuzzTargets, the one list of them), nproc at a time. A broken
# property or a sanitizer report stops that target; the script prints its
# report and keeps the input in build-fuzz/artifacts/, and exits non-zero.
# Replay one input:  build-fuzz/fuzz_<Name> build-fuzz/artifacts/<file>
# Environment: FUZZ_BUILD (build folder, default build-fuzz, or
# build-fuzz-soft with FUZZ_EXTENDED=soft), FUZZ_JOBS (targets at a time,
# default nproc), CXX_FUZZ (compiler, default clang++-14), FUZZ_EXTENDED
# (hardware, the default: Extended is the x87 long double; soft: the targets
# run against the software Extended through MPFR, -DBORVIK_SOFT_EXTENDED=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
extended=${FUZZ_EXTENDED:-hardware}
case "$extended" in
hardware) build=${FUZZ_BUILD:-build-fuzz} soft=OFF ;;
soft) build=${FUZZ_BUILD:-build-fuzz-soft} soft=ON ;;
*)
    echo "FUZZ_EXTENDED must be hardware or soft" >&2
    exit 2
    ;;
esac
jobs=${FUZZ_JOBS:-$(nproc)}
compiler=${CXX_FUZZ:-clang++-14}

cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER="$compiler" \
    -DBORVIK_SOFT_EXTENDED="$soft" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets <"$build/fuzz-targets.txt"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"

run_target() {
    local name=$1
    local corpus="$work/corpus-$name"
    mkdir -p "$corpus" "$work/artifacts-$name"
    cp tests/fuzz/corpus/"$name"/* "$corpus"/
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                   -artifact_prefix="$work/artifacts-$name/" -print_final_stats=1)
    case "$name" in
    Format*) options+=(-max_len=10) ;;
    *) options+=(-max_len=512 -dict=tests/fuzz/number.dict) ;;
    esac
    if "$build/fuzz_$name" "${options[@]}" "$corpus" >"$work/$name.log" 2>&1; then
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")
        echo "fuzz $name ($extended Extended): ${runs:-?} inputs in ${seconds} s, every property held"
    else
        echo "fuzz $name: FAILED"
        grep -v '^#' "$work/$name.log" | tail -n 40
        cp "$work/artifacts-$name"/* "$build/artifacts/" 2>/dev/null || true
        echo "fuzz $name: failing input kept in $build/artifacts/"
        return 1
    fi
}

failed=0
running=0
for name in "${targets[@]}"; do
    run_target "$name" >"$work/$name.result" 2>&1 &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait || true
for name in "${targets[@]}"; do
    cat "$work/$name.result"
    if ! head -n 1 "$work/$name.result" | grep -q 'every property held'; then
        failed=1
    fi
done
exit "$failed"
