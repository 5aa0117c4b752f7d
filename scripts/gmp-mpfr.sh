#!/usr/bin/env bash
# Builds static GMP and MPFR for another target from Debian's sources, once
# per machine, and prints the folder they are installed in:
#
#   scripts/gmp-mpfr.sh mingw64    64-bit Windows, with the MinGW-w64 compilers
#   scripts/gmp-mpfr.sh wasm32     WebAssembly, with Debian's emscripten (GMP
#                                  in portable C, 32-bit limbs)
#   scripts/gmp-mpfr.sh --folder mingw64
#                                  prints the folder only; exits 1 when the
#                                  build is not there yet (builds nothing)
#
# The versions are those of the host's libgmp-dev and libmpfr-dev, so every
# platform reads and scales numbers with the same library code. The build
# lands in the cache folder (scripts/cache-folder.sh), in
# gmp-<version>-mpfr-<version>-<target>; a stamp file marks a finished build.
# Its output goes to a log beside that folder, which is kept and named when a
# step fails. Needs dpkg-dev, m4, the target's compilers and Debian's source
# lines in the apt sources (scripts/setup.sh sees to all of these).
set -euo pipefail
folder_only=no
if [ "${1:-}" = --folder ]; then
    folder_only=yes
    shift
fi
target=${1:-}
configure_with=()
case "$target" in
mingw64)
    host=x86_64-w64-mingw32
    cc=x86_64-w64-mingw32-gcc-posix
    ;;
wasm32)
    # emconfigure and emmake hand emcc to configure and make; GMP has no
    # assembly for wasm, so it builds its portable C.
    host=none
    cc=emcc
    configure_with=(emconfigure)
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    ;;
*)
    echo "usage: $0 [--folder] mingw64|wasm32" >&2
    exit 2
    ;;
esac
# shellcheck source=scripts/cache-folder.sh
. "$(dirname "$0")/cache-folder.sh"

gmp_version=$(dpkg-query -W -f='${Version}\n' libgmp-dev | head -n 1)
mpfr_version=$(dpkg-query -W -f='${Version}\n' libmpfr-dev | head -n 1)
prefix=$cache/gmp-${gmp_version//[:~]/_}-mpfr-${mpfr_version//[:~]/_}-$target
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
[ "$folder_only" = no ] || exit 1

mkdir -p "$cache"
rm -rf "$prefix" "$prefix.src"
mkdir -p "$prefix.src"
log=$prefix.log
echo "== GMP $gmp_version and MPFR $mpfr_version for $target: $prefix (log: $log)" >&2
configure=(--host="$host" --prefix="$prefix" --enable-static --disable-shared)
[ "$target" != wasm32 ] || configure+=(--disable-assembly)
jobs=$(nproc)
if ! {
    cd "$prefix.src" &&
        apt-get source --download-only "gmp=$gmp_version" "mpfr4=$mpfr_version" &&
        dpkg-source -x gmp_*.dsc gmp && dpkg-source -x mpfr4_*.dsc mpfr &&
        # Debian's GMP source leaves out the manual (doc/), and Debian
        # regenerates configure without it; an empty folder stands in here.
        mkdir -p gmp/doc && printf 'all:\n\t@:\n.DEFAULT:\n\t@:\n' >gmp/doc/Makefile.in &&
        (cd gmp && CC=$cc "${configure_with[@]}" ./configure "${configure[@]}" &&
            make -j"$jobs" && make install) &&
        (cd mpfr && CC=$cc "${configure_with[@]}" ./configure "${configure[@]}" --with-gmp="$prefix" &&
            make -j"$jobs" && make install)
} >"$log" 2>&1; then
    echo "== GMP and MPFR for $target failed; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
fi
rm -rf "$prefix.src" "$log"
touch "$prefix/.complete"
echo "$prefix"
