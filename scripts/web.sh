#!/usr/bin/env bash
# The numeric core (statistics/, input/) for WebAssembly, tested under node:
# the proof that the browser edition computes the same bits.
#
# Needs Debian's emscripten and node, and what scripts/gmp-mpfr.sh needs to
# build GMP and MPFR for wasm32 from Debian's sources:
#
#   apt-get install emscripten nodejs cmake ninja-build googletest file \
#       libgmp-dev libmpfr-dev m4 dpkg-dev
#
# and deb-src lines in the apt sources (for apt-get source).
#
# 1. GMP and MPFR for wasm32 (scripts/gmp-mpfr.sh wasm32), and GoogleTest
#    from Debian's source (/usr/src/googletest), each built once per machine
#    into the cache folder (scripts/cache-folder.sh);
# 2. build-web-core/: the core and its tests with emcc, warnings as errors,
#    C++ exceptions on (cmake/BorvikTargets.cmake). long double is binary128
#    on wasm32, so Extended is the software type through MPFR
#    (statistics/Extended.h), on GMP's 32-bit limbs;
# 3. every test under node: ctest starts each program through node
#    (CMAKE_CROSSCOMPILING_EMULATOR).
# Ends with "== web core passed in N s" (or FAILED, naming the step).
set -euo pipefail
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$root/build-web-core
started=$SECONDS
jobs=$(nproc)

fail() {
    echo "== web core FAILED in $((SECONDS - started)) s: $*"
    exit 1
}
# A command that fails where no step names it still ends with the FAILED line.
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR

# emcc's own JavaScript tools find their node modules through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
for tool in emcc emcmake node; do
    command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install emscripten nodejs)"
done
node=$(command -v node)
# The loader emcc 3.1.6 writes fetches the .wasm file when the JavaScript
# engine has a fetch, which node has from version 18 on; node's fetch takes
# no file path, so the programs run with node's fetch turned off.
emulator=$node
if "$node" -e 'process.exit(typeof fetch === "function" ? 0 : 1)'; then
    emulator="$node;--no-experimental-fetch"
fi

echo "== GMP and MPFR for wasm32, from Debian's sources (built once)"
numerics=$(scripts/gmp-mpfr.sh wasm32) || fail "GMP and MPFR"
echo "   $numerics"
# shellcheck source=scripts/cache-folder.sh
. scripts/cache-folder.sh

echo "== GoogleTest for wasm32"
gtest_version=$(dpkg-query -W -f='${Version}\n' googletest | head -n 1)
gtest=$cache/googletest-${gtest_version//[:~]/_}-wasm32
if [ ! -f "$gtest/.complete" ]; then
    rm -rf "$gtest" "$gtest.build"
    # Without threads (the programs are built without emscripten's
    # pthreads), with exceptions, as the tests that use it.
    {
        emcmake cmake -S /usr/src/googletest -B "$gtest.build" -G Ninja \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" \
            -DCMAKE_CXX_FLAGS=-fexceptions -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=OFF &&
            cmake --build "$gtest.build" --parallel "$jobs" &&
            cmake --install "$gtest.build"
    } >"$gtest.log" 2>&1 || fail "GoogleTest (log: $gtest.log)"
    rm -rf "$gtest.build" "$gtest.log"
    touch "$gtest/.complete"
fi
echo "   $gtest"

echo "== build: the numeric core and its tests for wasm32, warnings as errors"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBORVIK_CORE_ONLY=ON -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DGTest_DIR="$gtest/lib/cmake/GTest" \
    -DBORVIK_MPFR_INCLUDE_DIR="$numerics/include" \
    -DBORVIK_MPFR_LIBRARY="$numerics/lib/libmpfr.a" \
    -DBORVIK_GMP_LIBRARY="$numerics/lib/libgmp.a" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" || fail "configure"
grep -q '^BORVIK_SOFT_EXTENDED:BOOL=ON' "$build/CMakeCache.txt" ||
    fail "configure: the wasm32 build must use the software Extended"
cmake --build "$build" --parallel "$jobs" || fail "build"
for program in "$build"/tests/*/*.wasm; do
    file -b "$program" | grep -q WebAssembly || fail "$program is no WebAssembly program"
    echo "   $(basename "$program" .wasm): $(du -k "$program" | cut -f1) KiB wasm," \
        "$(du -k "${program%.wasm}.js" | cut -f1) KiB JavaScript"
done

echo "== the numeric core's tests under node $("$node" --version)"
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 900) || fail "tests"
echo "== web core passed in $((SECONDS - started)) s"
