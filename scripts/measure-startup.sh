#!/usr/bin/env bash
# Start-up time and peak memory of BorvikP under Xvfb, next to a bare Qt
# Widgets window with the same 52 controls (bench/app/bare_window.cpp).
#
#   scripts/measure-startup.sh [repetitions, default 40] [build folder, default build]
#
# Start-up time: from the moment the shell starts the program (bash's
# EPOCHREALTIME, read just before the launch) to the end of the window's first
# paint pass, which the first-paint probe preloaded into both programs reports
# (tools/FirstPaintProbe.cpp, build/tools/libfirst_paint_probe.so; it then
# ends the program). The two programs run alternately in the same Xvfb
# server, after a few warm-up runs each; medians are reported.
# Peak memory: the maximum resident set size that /usr/bin/time -v reports
# for the same start-to-first-paint run.
# Needs: xvfb and time (sudo apt-get install xvfb time), a Release build.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
repetitions=${1:-40}
build=${2:-build}
program=$build/app/BorvikP
bare=$build/bench/bare_window
probe=$(realpath -m "$build/tools/libfirst_paint_probe.so")
for file in "$program" "$bare" "$probe"; do
    if [ ! -f "$file" ]; then
        echo "missing $file: build first (scripts/setup.sh builds build/)" >&2
        exit 2
    fi
done
for tool in Xvfb /usr/bin/time; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install xvfb time)" >&2
        exit 2
    fi
done

. scripts/xvfb-session.sh
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
chmod 700 "$work"

# The program with the probe preloaded; only the program: timeout, env and
# /usr/bin/time run without it.
probed() {
    timeout 30 env LD_PRELOAD="$probe" "$1"
}

# One run: prints the microseconds from launch to the first paint.
startup_us() {
    local start end
    start=${EPOCHREALTIME/./}
    end=$(probed "$1" 2>>"$work/stderr.log" | sed -n 's/^first-paint //p')
    if [ -z "$end" ]; then
        echo "$1 reported no first paint" >&2
        exit 1
    fi
    echo $((end - start))
}

peak_kib() {
    /usr/bin/time -v -o "$work/time.txt" timeout 30 env LD_PRELOAD="$probe" "$1" \
        >/dev/null 2>>"$work/stderr.log"
    sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for _ in 1 2 3; do
    startup_us "$program" >/dev/null
    startup_us "$bare" >/dev/null
done
for _ in $(seq "$repetitions"); do
    startup_us "$program" >>"$work/program.us"
    startup_us "$bare" >>"$work/bare.us"
done
for _ in $(seq 5); do
    peak_kib "$program" >>"$work/program.kib"
    peak_kib "$bare" >>"$work/bare.kib"
done

program_ms=$(median <"$work/program.us" | awk '{ printf "%.1f", $1 / 1000 }')
bare_ms=$(median <"$work/bare.us" | awk '{ printf "%.1f", $1 / 1000 }')
program_mib=$(median <"$work/program.kib" | awk '{ printf "%.1f", $1 / 1024 }')
bare_mib=$(median <"$work/bare.kib" | awk '{ printf "%.1f", $1 / 1024 }')
ratio=$(awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", p / b }')
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit) ? "met" : "MISSED" }'; }

echo "start to first painted window, median of $repetitions runs under Xvfb:"
echo "  BorvikP      $program_ms ms"
echo "  bare window  $bare_ms ms"
echo "  ratio        $ratio (target at most 1.30: $(verdict "$ratio" 1.30))"
echo "peak memory (max RSS) to the first paint, median of 5 runs:"
echo "  BorvikP      $program_mib MiB (target under 40 MiB: $(verdict "$program_mib" 40))"
echo "  bare window  $bare_mib MiB"
