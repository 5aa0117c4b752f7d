#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (MinGW-w64) from Debian's own qtbase
# source, once per machine, and prints the folder it is installed in:
#
#   scripts/qt-mingw.sh            builds it unless it is there, prints it
#   scripts/qt-mingw.sh --folder   prints it when it is there, else exits 1
#                                  (builds nothing)
#
# Debian has no Qt for MinGW, but it has qtbase's source in the version of
# the host's moc, rcc and uic, which a cross build of Qt must match. The
# build lands outside the clone, in the cache folder (scripts/cache-folder.sh):
#   qt-<Debian version>-mingw64-<hash of the options and the toolchain>
# so later runs and later clones on the same machine reuse it. A folder is
# used only when its build finished (a stamp file marks that).
#
# Only what the program uses is built: Core, Gui, Widgets and Test, with the
# Windows and offscreen platforms. OpenGL, D-Bus, SQL, network, printing,
# concurrency and XML are left out, and so are the JPEG and GIF readers.
# Direct2D stays: Qt 6.4 builds the DirectWrite font database, which the
# Windows platform uses, only with it.
# Two features must be off for Debian's source: tabletevent (the source
# leaves out wintab.h) and dynamicgl (needs OpenGL).
#
# Needs: qt6-base-dev (host tools), g++-mingw-w64-x86-64-posix, ninja-build,
# cmake, dpkg-dev and deb-src lines in the apt sources (scripts/windows.sh
# sees to all of these). Takes about 40 minutes of a 2-core machine; its
# output goes to a log in the work folder, which a failed build keeps and
# names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/x86_64-w64-mingw32.cmake

# shellcheck source=scripts/cache-folder.sh
. "$root/scripts/cache-folder.sh"

# The host's own Qt (another architecture's may be installed beside it).
version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
upstream=${version%%+*}
upstream=${upstream#*:}

options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
)
key=$( (printf '%s\n' "${options[@]}"; cat "$toolchain") | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-mingw64-$key
prefix=${prefix//[:~]/_}

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
[ "${1:-}" != --folder ] || exit 1

work=$cache/work-$upstream-$key
mkdir -p "$work"
log=$work/build.log
echo "== Qt $version for MinGW-w64: $prefix (log: $log)" >&2
# Every step's output goes to the log; a failed build keeps it (and the work
# folder, so that a second run takes up the build where it stopped).
if ! {
    if [ ! -d "$work/src" ]; then
        rm -rf "$work/fetch" && mkdir -p "$work/fetch" &&
            (cd "$work/fetch" && apt-get source --download-only "qt6-base=$version" &&
                dpkg-source -x qt6-base_*.dsc src) &&
            mv "$work/fetch/src" "$work/src" && rm -rf "$work/fetch"
    fi &&
        cmake -S "$work/src" -B "$work/build" "${options[@]}" \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" &&
        cmake --build "$work/build" --parallel "$(nproc)" &&
        cmake --install "$work/build"
} >"$log" 2>&1; then
    echo "== Qt for MinGW-w64 failed; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
fi
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
