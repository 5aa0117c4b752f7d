# shellcheck shell=bash disable=SC2034 # $display and $work are for the scripts that source this
# Sourced by the scripts that need a private X display: makes a scratch
# folder $work, starts Xvfb (1280 x 1024) on a free display number, sets
# $display to it and removes both when the script exits.
work=$(mktemp -d)
display=
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number; Xvfb announces readiness through -displayfd.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 -u "$fd" display || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }
