#!/usr/bin/env bash
# The UI storm on the Windows build, under wine, as long as the Linux storm
# of the test command (20000 actions) and on a seed of its own (5; the Linux
# storm runs seeds 1 to 4), so that the Windows program meets other action
# sequences than the Linux one:
#
#   scripts/windows-storm.sh [build folder, default build-windows]
#
# BORVIK_STORM_SEED and BORVIK_STORM_ACTIONS override the seed and the count,
# e.g. to replay a failure that this run names. Runs in the build's own wine
# prefix (scripts/windows.sh made it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-windows}" && pwd)
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export QT_QPA_PLATFORM=offscreen
export BORVIK_STORM_SEED=${BORVIK_STORM_SEED:-5}
export BORVIK_STORM_ACTIONS=${BORVIK_STORM_ACTIONS:-20000}
echo "   seed $BORVIK_STORM_SEED, $BORVIK_STORM_ACTIONS actions"
# -silent: the offscreen platform warns at every popup that it cannot grab
# the keyboard; only failures and the totals are worth reading here.
"$root/scripts/wine-qtest.sh" "$build/storm_tests.exe" -silent
