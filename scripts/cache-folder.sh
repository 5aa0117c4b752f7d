# Sourced by the scripts that build a toolchain once per machine: sets $cache,
# the folder outside the clone where such builds are kept for later runs and
# later clones: $BORVIK_CACHE, or /var/cache/borvikp as root and
# ~/.cache/borvikp otherwise. Makes the folder, which a new machine lacks:
# the scripts write their builds' logs into it from the first step.
# shellcheck shell=bash disable=SC2034 # $cache is for the scripts that source this
if [ "$(id -u)" -eq 0 ]; then
    cache=${BORVIK_CACHE:-/var/cache/borvikp}
else
    cache=${BORVIK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/borvikp}
fi
mkdir -p "$cache"
