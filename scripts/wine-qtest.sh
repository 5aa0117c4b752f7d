#!/usr/bin/env bash
# Runs one Qt Test program of the Windows build under wine, for ctest:
#   scripts/wine-qtest.sh <program.exe> [arguments...]
# Two things differ from running it natively. Wine hands no QT_* variable of
# the environment to a Windows program, only its WINEQT_* form, so each is
# passed on in that form. And a Windows program without a console writes Qt
# Test's log to the debugger's channel, so the log goes through a file and is
# printed here. Qt's offscreen platform in a Windows program takes its fonts
# from one folder, by default Qt's own lib/fonts, which holds none: the tests
# get the Liberation fonts that the Linux tests see. The exit status is the
# program's.
set -u
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-/usr/share/fonts/truetype/liberation}
for name in $(compgen -e); do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
wine "$@" -o "$log,txt"
status=$?
cat "$log"
exit $status
