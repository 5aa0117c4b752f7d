#!/usr/bin/env bash
# Starts a Windows BorvikP.exe under wine on a private Xvfb display, as a
# user would, and checks that it opens its window and computes the start-up
# sample:
#
#   scripts/windows-run-check.sh <BorvikP.exe>
#
# The window opens with the focus on "Berechne die Statistik"; Space presses
# it, Tab Tab moves to the mean's field, Ctrl+A Ctrl+C copies its text, and
# wine hands the clipboard on to X, where xclip reads it. The start-up
# sample's mean is 64/11, shown to 15 significant digits. Runs in the
# caller's WINEPREFIX; needs Xvfb, xdotool and xclip. Exits 1 naming the step
# that failed.
set -euo pipefail
exe=${1:?usage: $0 <BorvikP.exe>}
title="Beschreibende Statistik Kv 2019"
expected_mean="5,81818181818182"

# shellcheck source=scripts/xvfb-session.sh
. "$(dirname "$0")/xvfb-session.sh"
export DISPLAY=":$display"
program=
stop() {
    if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
    wineserver -k 2>/dev/null || true
    cleanup
}
trap stop EXIT

fail() {
    echo "windows-run-check: $*" >&2
    exit 1
}

wine "$exe" >"$work/program.log" 2>&1 &
program=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
    fail "no window \"$title\" within 120 s (log: $(tail -n 5 "$work/program.log"))"
xdotool windowfocus --sync "$window"
sleep 1
xdotool key --delay 100 space Tab Tab ctrl+a ctrl+c
mean=
for _ in $(seq 50); do
    mean=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -z "$mean" ] || break
    sleep 0.2
done
[ "$mean" = "$expected_mean" ] || fail "the mean's field holds \"$mean\", not \"$expected_mean\""
echo "   the window \"$title\" opened; the mean of the start-up sample: $mean"
