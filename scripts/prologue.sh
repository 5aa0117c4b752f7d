# Sourced first by the scripts that build and check one platform
# (scripts/windows.sh, scripts/arm64.sh, scripts/web.sh) and by
# scripts/windows-msi.sh, with the name their last line gives:
#
#   . "$(dirname "$0")/prologue.sh" "arm64 build" || exit 1
#
# Stops at the first command that fails, sets the C.UTF-8 locale, $root (the
# clone's folder; the script changes into it itself when it wants to),
# $started (the time the FAILED line counts from) and $jobs (the cores), and
# defines
#   fail <what>        ends the script with "== <name> FAILED in N s: <what>",
#                      or "== <name> FAILED: <what>" when the prologue's second
#                      argument is "untimed" (scripts/windows-msi.sh, whose
#                      steps the Windows build times);
#   build_once <folder> <what> <command ...>
#                      a toolchain built once per machine (see below).
# shellcheck shell=bash disable=SC2034 # root and jobs are for the scripts that source this
set -Eeuo pipefail
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
started=$SECONDS
jobs=$(nproc)
prologue_name=$1
prologue_timed=yes
[ "${2:-}" != untimed ] || prologue_timed=no

fail() {
    if [ "$prologue_timed" = yes ]; then
        echo "== $prologue_name FAILED in $((SECONDS - started)) s: $*"
    else
        echo "== $prologue_name FAILED: $*"
    fi
    exit 1
}
# A command that fails where no step names it still ends with the FAILED
# line, inside a function too (set -E). Inside a subshell, e.g. a command
# substitution, the trap only ends that subshell, as set -e would, and puts
# nothing into the text the substitution captures; when the command around
# it fails in turn, the trap names that command.
trap '[ "$BASH_SUBSHELL" -eq 0 ] || exit 1; fail "line $LINENO: $BASH_COMMAND"' ERR

# build_once <folder> <what> <command ...>: runs the command unless
# <folder>/.complete says that an earlier run finished it, for a build kept in
# the cache folder (scripts/cache-folder.sh) for later runs and later clones.
# The command builds in <folder>.build and installs into <folder>; its output
# goes to <folder>.log, which a failed build keeps and the FAILED line names.
build_once() {
    local folder=$1 what=$2
    shift 2
    [ ! -f "$folder/.complete" ] || return 0
    rm -rf "$folder" "$folder.build"
    "$@" >"$folder.log" 2>&1 || fail "$what (log: $folder.log)"
    rm -rf "$folder.build" "$folder.log"
    touch "$folder/.complete"
}
