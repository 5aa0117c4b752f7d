#!/usr/bin/env bash
# The Windows build, cross-built on Debian 12 and tested under wine
# (scripts/setup.sh windows installs what it needs, then runs this):
#
# 1. the toolchains, each built once per machine outside the clone: a static
#    Qt for MinGW-w64 (scripts/qt-mingw.sh), GoogleTest from Debian's source
#    (/usr/src/googletest), static GMP and MPFR from Debian's sources
#    (scripts/gmp-mpfr.sh);
# 2. build-windows/: the program, its core tests and its window tests, all
#    static, with the MinGW-w64 compilers and warnings as errors;
# 3. BorvikP.exe stripped, checked to be a 64-bit GUI program that imports
#    only Windows' own DLLs, and packed with a short German text on how to
#    start it into build-windows/BorvikP-<version>-win64.zip;
# 4. build-windows/BorvikP-<version>-x64.msi, the installer for school IT
#    (scripts/windows-msi.sh make);
# 5. every test under wine: the core's GoogleTest programs, the window's Qt
#    Test programs on the offscreen platform and a short UI storm;
# 6. the MSI's checks: its tables, and under wine a silent install, the
#    installed program's start, an upgrade and a silent uninstall
#    (scripts/windows-msi.sh check).
#
# With BORVIK_CI=1 (.ci/run), Qt for MinGW-w64, which takes 40 to 95 minutes
# to build, is taken from the cache or left out: without it only the numeric
# core and its tests are built (build-windows-core/) and run under wine, and
# one line names what was left out and the command that builds it.
# Ends with "== windows build passed in N s" (or FAILED, naming the step).
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh" "windows build" || exit 1
cd "$root"
build=$root/build-windows

echo "== Qt for MinGW-w64 (built once, then taken from the cache)"
if qt=$(scripts/qt-mingw.sh --folder); then
    echo "   $qt"
elif [ "${BORVIK_CI:-0}" = 1 ]; then
    qt=
    echo "   not in the cache; in CI it is not built (40 to 95 minutes)"
else
    qt=$(scripts/qt-mingw.sh) || fail "Qt for MinGW-w64"
    echo "   $qt"
fi
# shellcheck source=scripts/cache-folder.sh
. scripts/cache-folder.sh

echo "== GoogleTest for MinGW-w64"
gtest_version=$(dpkg-query -W -f='${Version}\n' googletest | head -n 1)
gtest=$cache/googletest-${gtest_version//[:~]/_}-mingw64
googletest() {
    cmake -S /usr/src/googletest -B "$gtest.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" \
        -DCMAKE_INSTALL_PREFIX="$gtest" -Dgtest_disable_pthreads=OFF &&
        cmake --build "$gtest.build" --parallel "$jobs" &&
        cmake --install "$gtest.build"
}
build_once "$gtest" GoogleTest googletest
echo "   $gtest"

echo "== GMP and MPFR for MinGW-w64, from Debian's sources (built once)"
numerics=$(scripts/gmp-mpfr.sh mingw64) || fail "GMP and MPFR"
echo "   $numerics"

# The options every build here shares: the libraries built above, the
# tests run under wine, everything linked statically, warnings as errors.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release
    -DGTest_DIR="$gtest/lib/cmake/GTest"
    -DBORVIK_MPFR_INCLUDE_DIR="$numerics/include"
    -DBORVIK_MPFR_LIBRARY="$numerics/lib/libmpfr.a"
    -DBORVIK_GMP_LIBRARY="$numerics/lib/libgmp.a"
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine
    -DCMAKE_EXE_LINKER_FLAGS=-static
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON)

# A wine prefix of the build's own; no Mono or Gecko installer, no debug
# noise, no menu entries on the host.
wine_prefix() {
    export WINEPREFIX=$1/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wineboot --init >/dev/null 2>&1 || true
}

if [ -z "$qt" ]; then
    core=$root/build-windows-core
    echo "== build: the numeric core and its tests for Windows, warnings as errors"
    cmake -S . -B "$core" "${common[@]}" -DBORVIK_CORE_ONLY=ON \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" || fail "configure"
    cmake --build "$core" --parallel "$jobs" || fail "build"
    echo "== the numeric core's tests under wine"
    wine_prefix "$core"
    (cd "$core" && ctest --output-on-failure -j"$jobs") || fail "tests"
    echo "== windows: left out for want of Qt for MinGW-w64 on this machine: the program, its window" \
        "tests, the zip and the MSI; scripts/setup.sh windows builds Qt once (40 to 95 minutes) and all of them"
    echo "== windows build passed in $((SECONDS - started)) s (the numeric core only)"
    exit 0
fi

echo "== build: program and tests for Windows, warnings as errors"
# A build folder made with another Qt (other options) starts afresh.
if [ "$(cat "$build/qt-prefix.txt" 2>/dev/null)" != "$qt" ]; then
    rm -rf "$build"
    mkdir -p "$build"
    echo "$qt" >"$build/qt-prefix.txt"
fi
# Qt's toolchain file loads the MinGW-w64 one from where it lay when Qt was
# built, a clone that may be gone: this clone's copy (the same file, its
# hash is part of Qt's folder name) takes its place.
cmake -S . -B "$build" "${common[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" || fail "configure"
cat "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | grep -q '^set(CMAKE_CXX_COMPILER ".*x86_64-w64-mingw32' ||
    fail "configure: the build does not use the MinGW-w64 compilers"
cmake --build "$build" --parallel "$jobs" || fail "build"

echo "== BorvikP.exe and the zip"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/zip
rm -rf "$stage"
mkdir -p "$stage"
# Qt's toolchain puts every executable at the top of the build folder.
x86_64-w64-mingw32-strip -o "$stage/BorvikP.exe" "$build/BorvikP.exe" || fail "strip"
cp packaging/windows/LIESMICH.txt "$stage/" || fail "LIESMICH.txt"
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
(cd "$stage" && zip -q -X "$zip" BorvikP.exe LIESMICH.txt) || fail "zip"
echo "   $zip ($(du -k "$zip" | cut -f1) KiB)"

echo "== the installer: BorvikP-$version-x64.msi"
msi=$build/BorvikP-$version-x64.msi
scripts/windows-msi.sh make "$stage/BorvikP.exe" "$version" "$msi" || fail "MSI"
echo "   $msi ($(du -k "$msi" | cut -f1) KiB)"

echo "== every test under wine"
wine_prefix "$build"
# A shorter UI storm: every wine call is slower than a native one.
export BORVIK_STORM_ACTIONS=4000
(cd "$build" && ctest --output-on-failure -j"$jobs") || fail "tests"

echo "== the installer under wine: silent install, start, upgrade, silent uninstall"
scripts/windows-msi.sh check "$msi" "$stage/BorvikP.exe" "$version" || fail "MSI checks"

echo "== windows build passed in $((SECONDS - started)) s"
