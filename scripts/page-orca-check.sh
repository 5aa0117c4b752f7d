#!/usr/bin/env bash
# What a blind student hears on the browser edition's page: Orca with each
# browser (Chromium, Firefox ESR) on an Xvfb display with openbox, in a
# private D-Bus session with accessibility on; real key events, and Orca's
# speech read from its debug log, not spoken (no speech server). Checks the
# row on each move in the table, the typed text after a digit, a message
# box's caption and text, and the announcement after the command
# (scripts/page_orca_check.py says which keys and what is heard).
#
#   scripts/page-orca-check.sh [page folder, default build-web/web/page] [browser ...]
#
# Browsers: chromium, firefox (both by default). Each browser's transcript
# (step by step what Orca said) is printed and kept as
# build-web/orca-page-<browser>.txt ($ORCA_TRANSCRIPTS names another folder).
# Needs: xvfb, dbus, at-spi2-core, orca, openbox, xdotool, chromium,
# firefox-esr, python3-selenium (the page's server). Takes about a minute per
# browser. Ends with "== Orca on the page passed", or "FAILED: <browser>:
# <step>: expected ..., Orca said ...".
set -euo pipefail
cd "$(dirname "$0")/.."
page=${1:-build-web/web/page}
[ $# -eq 0 ] || shift
browsers=("$@")
[ ${#browsers[@]} -gt 0 ] || browsers=(chromium firefox)
transcripts=${ORCA_TRANSCRIPTS:-build-web}
if [ ! -s "$page/borvikp-core.js" ]; then
    echo "missing $page/borvikp-core.js: scripts/setup.sh web builds the page" >&2
    exit 2
fi
tools=(Xvfb dbus-run-session xdotool orca openbox /usr/bin/python3)
for browser in "${browsers[@]}"; do
    case "$browser" in
    chromium) tools+=(chromium) ;;
    firefox) tools+=(firefox-esr) ;;
    *)
        echo "unknown browser $browser (chromium, firefox)" >&2
        exit 2
        ;;
    esac
done
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install xvfb dbus at-spi2-core orca openbox xdotool" \
            "chromium firefox-esr python3-selenium)" >&2
        exit 2
    fi
done
# Another Orca of this user would make this one's start fail.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "an Orca runs already for this user; the check starts its own" >&2
    exit 2
fi
mkdir -p "$transcripts"

. scripts/xvfb-session.sh
chmod 700 "$work"
# shellcheck source=scripts/orca-settings.sh
. scripts/orca-settings.sh

# GNOME_ACCESSIBILITY: Firefox and Chromium switch their accessibility on.
# Four minutes at most per browser, whatever hangs.
status=0
DISPLAY=":$display" HOME="$work/home" XDG_RUNTIME_DIR="$work" LC_ALL=C.UTF-8 \
    GNOME_ACCESSIBILITY=1 \
    timeout $((240 * ${#browsers[@]})) dbus-run-session -- \
    /usr/bin/python3 scripts/page_orca_check.py "$page" "$work" "$transcripts" "${browsers[@]}" ||
    status=$?
# The browsers start the desktop portal, whose document store is mounted in
# $work/doc until it has seen the session end.
for _ in $(seq 20); do
    mountpoint -q "$work/doc" 2>/dev/null || break
    sleep 0.5
done
exit "$status"
