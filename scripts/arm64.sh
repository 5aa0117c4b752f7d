#!/usr/bin/env bash
# The Debian arm64 build, cross-built on Debian 12 (x86-64) and tested under
# qemu-user (scripts/setup.sh arm64 installs what it needs, then runs this):
#
# 1. build-arm64/: the program, its tests and benchmarks with
#    g++-aarch64-linux-gnu and the :arm64 libraries (cmake/aarch64-linux-gnu.cmake),
#    warnings as errors. long double is binary128 there, so Extended is the
#    software type through MPFR (statistics/Extended.h);
# 2. every test under qemu-aarch64: the core's GoogleTest programs and fuzz
#    corpora, the window's Qt Test programs on the offscreen platform and a
#    shorter UI storm (BORVIK_STORM_ACTIONS, 3000 unless set);
# 3. the arm64 .deb with cpack, its architecture and its files listed with
#    dpkg-deb.
# With BORVIK_ARM64_CORE_ONLY=1 only the numeric core (statistics/, input/)
# and its tests, in build-arm64-core/: the arithmetic's proof on arm64 alone.
# Ends with "== arm64 build passed in N s" (or FAILED, naming the step).
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh" "arm64 build" || exit 1
cd "$root"
core=${BORVIK_ARM64_CORE_ONLY:-0}
build=$root/build-arm64
[ "$core" = 1 ] && build=$root/build-arm64-core

if [ "$core" = 1 ]; then
    echo "== build: the numeric core and its tests for arm64, warnings as errors"
else
    echo "== build: program, tests and benchmarks for arm64, warnings as errors"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON \
    -DBORVIK_CORE_ONLY="$([ "$core" = 1 ] && echo ON || echo OFF)" || fail "configure"
grep -q '^BORVIK_SOFT_EXTENDED:BOOL=ON' "$build/CMakeCache.txt" ||
    fail "configure: the arm64 build must use the software Extended"
cmake --build "$build" --parallel "$jobs" || fail "build"
if [ "$core" = 1 ]; then
    file -b "$build/tests/statistics/statistik_tests" | grep -q 'ARM aarch64' ||
        fail "the tests are no arm64 programs"
    echo "== the numeric core's tests under qemu-aarch64"
    (cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 900) || fail "tests"
    echo "== arm64 build passed in $((SECONDS - started)) s"
    exit 0
fi
file -b "$build/app/BorvikP" | grep -q 'ARM aarch64' || fail "BorvikP is no arm64 program"

echo "== every test under qemu-aarch64"
# ctest starts each test through qemu (CMAKE_CROSSCOMPILING_EMULATOR); the
# window tests draw offscreen.
export QT_QPA_PLATFORM=offscreen
export BORVIK_STORM_ACTIONS=${BORVIK_STORM_ACTIONS:-3000}
# Under qemu a storm row takes its actions' time and as long again for its
# window; the storm's own time limit per row (50 ms an action and a minute)
# was reached on a loaded machine. A hang is the storm's watchdog's to find
# (a minute for one action), so each row gets ten minutes here.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-600000}
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 900) || fail "tests"

echo "== the arm64 Debian package"
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack"
debs=("$build"/borvikp_*_arm64.deb)
[ -f "${debs[0]}" ] || fail "no arm64 .deb in $build"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || fail "$deb is not for arm64"
echo "   $deb ($(du -k "$deb" | cut -f1) KiB), depends: $(dpkg-deb -f "$deb" Depends)"
files=$(dpkg-deb -c "$deb")
echo "$files"
grep -q '\./usr/bin/BorvikP$' <<<"$files" || fail "the package has no /usr/bin/BorvikP"
echo "== arm64 build passed in $((SECONDS - started)) s"
