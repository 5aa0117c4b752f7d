#!/usr/bin/env bash
# The Windows build, cross-built on Debian 12 and tested under wine
# (scripts/setup.sh windows installs what it needs, then runs this):
#
# 1. a static Qt for MinGW-w64, built once per machine outside the clone
#    (scripts/qt-mingw.sh), and beside it GoogleTest from Debian's source
#    (/usr/src/googletest) and static GMP and MPFR from Debian's sources;
# 2. build-windows/: the program, its core tests and its window tests, all
#    static, with the MinGW-w64 compilers and warnings as errors;
# 3. BorvikP.exe stripped, checked to be a 64-bit GUI program that imports
#    only Windows' own DLLs, and packed with a short German text on how to
#    start it into build-windows/BorvikP-<version>-win64.zip;
# 4. every test under wine: the core's GoogleTest programs, the window's Qt
#    Test programs on the offscreen platform and a short UI storm.
# Ends with "== windows build passed in N s" (or FAILED, naming the step).
set -euo pipefail
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=$root/build-windows
started=$SECONDS
jobs=$(nproc)

fail() {
    echo "== windows build FAILED in $((SECONDS - started)) s: $*"
    exit 1
}

echo "== Qt for MinGW-w64 (built once, then taken from the cache)"
qt=$(scripts/qt-mingw.sh) || fail "Qt"
echo "   $qt"

echo "== GoogleTest for MinGW-w64"
gtest_version=$(dpkg-query -W -f='${Version}\n' googletest | head -n 1)
gtest=$(dirname "$qt")/googletest-${gtest_version//[:~]/_}-mingw64
if [ ! -f "$gtest/.complete" ]; then
    rm -rf "$gtest" "$gtest.build"
    cmake -S /usr/src/googletest -B "$gtest.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" \
        -DCMAKE_INSTALL_PREFIX="$gtest" -Dgtest_disable_pthreads=OFF >/dev/null ||
        fail "GoogleTest"
    cmake --build "$gtest.build" --parallel "$jobs" >/dev/null || fail "GoogleTest"
    cmake --install "$gtest.build" >/dev/null || fail "GoogleTest"
    rm -rf "$gtest.build"
    touch "$gtest/.complete"
fi

echo "== GMP and MPFR for MinGW-w64, from Debian's sources (built once)"
# The versions of the host's own libraries, whose sources apt-get fetches.
gmp_version=$(dpkg-query -W -f='${Version}\n' libgmp-dev | head -n 1)
mpfr_version=$(dpkg-query -W -f='${Version}\n' libmpfr-dev | head -n 1)
numerics=$(dirname "$qt")/gmp-${gmp_version//[:~]/_}-mpfr-${mpfr_version//[:~]/_}-mingw64
if [ ! -f "$numerics/.complete" ]; then
    rm -rf "$numerics" "$numerics.src"
    mkdir -p "$numerics.src"
    host=(--host=x86_64-w64-mingw32 --prefix="$numerics" --enable-static --disable-shared)
    # Debian's GMP source leaves out the manual (doc/), and Debian
    # regenerates configure without it; an empty folder stands in here.
    {
        cd "$numerics.src" &&
            apt-get source --download-only "gmp=$gmp_version" "mpfr4=$mpfr_version" &&
            dpkg-source -x gmp_*.dsc gmp && dpkg-source -x mpfr4_*.dsc mpfr &&
            mkdir -p gmp/doc && printf 'all:\n\t@:\n.DEFAULT:\n\t@:\n' >gmp/doc/Makefile.in &&
            (cd gmp && CC=x86_64-w64-mingw32-gcc-posix ./configure "${host[@]}" &&
                make -j"$jobs" && make install) &&
            (cd mpfr && CC=x86_64-w64-mingw32-gcc-posix ./configure "${host[@]}" \
                --with-gmp="$numerics" && make -j"$jobs" && make install) &&
            cd "$root"
    } >"$numerics.log" 2>&1 || fail "GMP and MPFR (log: $numerics.log)"
    rm -rf "$numerics.src" "$numerics.log"
    touch "$numerics/.complete"
fi
echo "   $numerics"

echo "== build: program and tests for Windows, warnings as errors"
# A build folder made with another Qt (other options) starts afresh.
if [ "$(cat "$build/qt-prefix.txt" 2>/dev/null)" != "$qt" ]; then
    rm -rf "$build"
    mkdir -p "$build"
    echo "$qt" >"$build/qt-prefix.txt"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DGTest_DIR="$gtest/lib/cmake/GTest" \
    -DBORVIK_MPFR_INCLUDE_DIR="$numerics/include" \
    -DBORVIK_MPFR_LIBRARY="$numerics/lib/libmpfr.a" \
    -DBORVIK_GMP_LIBRARY="$numerics/lib/libgmp.a" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DCMAKE_EXE_LINKER_FLAGS=-static \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON || fail "configure"
cmake --build "$build" --parallel "$jobs" || fail "build"

echo "== BorvikP.exe and the zip"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/zip
rm -rf "$stage"
mkdir -p "$stage"
# Qt's toolchain puts every executable at the top of the build folder.
x86_64-w64-mingw32-strip -o "$stage/BorvikP.exe" "$build/BorvikP.exe"
cp packaging/windows/LIESMICH.txt "$stage/"
kind=$(file -b "$stage/BorvikP.exe")
echo "   $kind"
case "$kind" in
"PE32+ executable (GUI) x86-64"*) ;;
*) fail "BorvikP.exe is no 64-bit Windows GUI program" ;;
esac
# Every DLL it imports must come with Windows itself.
imports=$(x86_64-w64-mingw32-objdump -p "$stage/BorvikP.exe" | sed -n 's/^\s*DLL Name: //p' | sort -u)
echo "   imports: $(echo "$imports" | tr '\n' ' ')"
foreign=$(echo "$imports" | grep -viE '^(kernel32|user32|gdi32|shell32|shcore|ole32|oleaut32|advapi32|comdlg32|imm32|winmm|ws2_32|uxtheme|dwmapi|version|netapi32|userenv|shlwapi|setupapi|authz|wtsapi32|dwrite|d3d9|d3d11|dxgi|msvcrt|api-ms-win-[a-z0-9-]*)\.dll$' || true)
[ -z "$foreign" ] || fail "BorvikP.exe needs DLLs that Windows does not have: $foreign"
zip=$build/BorvikP-$version-win64.zip
rm -f "$zip"
(cd "$stage" && zip -q -X "$zip" BorvikP.exe LIESMICH.txt)
echo "   $zip ($(du -k "$zip" | cut -f1) KiB)"

echo "== every test under wine"
# A wine prefix of the build's own; no Mono or Gecko installer, no debug noise.
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1 || true
# A shorter UI storm: every wine call is slower than a native one.
export BORVIK_STORM_ACTIONS=4000
(cd "$build" && ctest --output-on-failure -j"$jobs") || fail "tests"

echo "== windows build passed in $((SECONDS - started)) s"
