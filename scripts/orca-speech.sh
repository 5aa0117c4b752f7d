#!/usr/bin/env bash
# What Orca says, key by key, for a lesson's steps with the keyboard alone:
# the program and Orca on their own Xvfb display with a window manager, in a
# private D-Bus session; Orca's speech is written to its debug log, not
# spoken (no speech server); at the end it is printed step by step:
#
#   Tab into the table, Down, Down, Right, 7, Enter, Ctrl+Tab, on to the
#   command and Space, Tab through three result fields and on to the
#   percentage, 25, Tab to the percentile, Tab on to the table (no cell is
#   current after the command) and Up (a cell with its row's sorted value).
#
#   scripts/orca-speech.sh [build folder, default build]
#
# Needs: xvfb, dbus, at-spi2-core, orca, openbox, xdotool. Takes about a
# minute: each step waits until Orca has been quiet for two seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$(realpath "$build/app/BorvikP")
for tool in Xvfb dbus-run-session xdotool orca openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install xvfb dbus at-spi2-core orca openbox xdotool)" >&2
        exit 2
    fi
done

. scripts/xvfb-session.sh
chmod 700 "$work"
# shellcheck source=scripts/orca-settings.sh
. scripts/orca-settings.sh

export DISPLAY=":$display" HOME="$work/home" XDG_RUNTIME_DIR="$work" LC_ALL=C.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WORK="$work" PROGRAM="$program"
# shellcheck disable=SC2016 # the inner shell expands its own variables
timeout 300 dbus-run-session -- bash -c '
    set -u
    openbox >"$WORK/openbox.log" 2>&1 &
    orca --replace --debug-file="$WORK/orca.log" >"$WORK/orca.out" 2>&1 &
    sleep 5
    "$PROGRAM" >"$WORK/program.log" 2>&1 &
    program=$!
    sleep 4
    xdotool windowactivate --sync "$(xdotool search --name "Beschreibende Statistik" | head -1)"
    sleep 2
    # Each step writes its time and its title before its keys; what Orca
    # said is matched to the steps by the time stamps of its log at the end
    # (Orca writes its log with a delay).
    step() {
        echo "$(date +%H:%M:%S.%6N) == $1" >>"$WORK/steps"
        shift
        for key in "$@"; do
            xdotool key "$key"
            sleep 0.5
        done
        sleep 2.5
    }
    # From the command button (the focus at start) to the last result field.
    for i in $(seq 14); do xdotool key Tab; sleep 0.3; done
    sleep 4
    step "Tab into the table" Tab
    step "Down" Down
    step "Down" Down
    step "Right" Right
    step "7" 7
    step "Enter" Return
    step "Ctrl+Tab, Tab to the command" ctrl+Tab Tab Tab Tab Tab Tab
    step "Space: the command" space
    step "Tab" Tab
    step "Tab" Tab
    step "Tab" Tab
    step "Tab, Tab to the percentage" Tab Tab
    step "25" 2 5
    step "Tab to the percentile" Tab
    step "Tab on to the table" Tab Tab Tab Tab Tab Tab Tab Tab Tab
    step "Up" Up
    sleep 3
    kill "$program"
    sleep 1
'
grep -a " - SPEECH OUTPUT: " "$work/orca.log" |
    sed -e "s/ - SPEECH OUTPUT: /    /" -e "s/{.established.: False}//" |
    sort -m "$work/steps" - | sed -n "/ == /,\$p" | cut -c17-
