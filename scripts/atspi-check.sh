#!/usr/bin/env bash
# End-to-end check of what a screen reader receives over AT-SPI: the program
# on its own Xvfb display, in a private D-Bus session (which starts the
# accessibility bus on demand), real X key events, and an AT-SPI client that
# checks the focus events, names and descriptions that arrive and writes into
# the count field as an assistive tool does (scripts/atspi_check.py says which).
#
#   scripts/atspi-check.sh [build folder, default build]
#
# Needs: xvfb, dbus, at-spi2-core, python3-pyatspi (for the system Python,
# /usr/bin/python3), xdotool. Ends with
# "== AT-SPI check passed", or "FAILED: <step>: expected ..." and the last
# events that arrived.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/app/BorvikP
if [ ! -x "$program" ]; then
    echo "missing $program: build first" >&2
    exit 2
fi
for tool in Xvfb dbus-run-session xdotool /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install xvfb dbus at-spi2-core python3-pyatspi xdotool)" >&2
        exit 2
    fi
done

. scripts/xvfb-session.sh
chmod 700 "$work"
# A whole minute at most, whatever hangs.
DISPLAY=":$display" XDG_RUNTIME_DIR="$work" LC_ALL=C.UTF-8 \
    timeout 60 dbus-run-session -- /usr/bin/python3 scripts/atspi_check.py "$program"
