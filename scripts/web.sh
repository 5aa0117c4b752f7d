#!/usr/bin/env bash
# The browser edition: the numeric core and the window's model compiled to
# WebAssembly, the web page over them, every test of it, and its zip.
# scripts/setup.sh web installs what it needs from Debian first (emscripten,
# node, Chromium with chromedriver and Selenium, WebKitGTK's driver, Firefox
# ESR, Xvfb, openbox and xclip, what GMP and MPFR need to build from
# Debian's sources).
#
# 1. GMP and MPFR for wasm32 (scripts/gmp-mpfr.sh wasm32), and GoogleTest
#    from Debian's source (/usr/src/googletest), each built once per machine
#    into the cache folder (scripts/cache-folder.sh);
# 2. build-web/: the core, the model, their tests and the page with emcc,
#    warnings as errors, C++ exceptions on (cmake/BorvikTargets.cmake).
#    long double is binary128 on wasm32, so Extended is the software type
#    through MPFR (statistics/Extended.h), on GMP's 32-bit limbs. The page is
#    build-web/web/page/: index.html, its CSS and script, and
#    borvikp-core.js with the WebAssembly inside;
#    build-web-js/: the same core with emcc's exceptions in JavaScript, the
#    page's borvikp-core-js.js, for browsers without WebAssembly's own;
# 3. the core's and the model's tests under node: ctest starts each program
#    through node (CMAKE_CROSSCOMPILING_EMULATOR);
# 4. build-web/BorvikP-<version>-web.zip: the page's folder, for a web server
#    or a USB stick;
# 5. the page's tests in headless Chromium (tests/web/test_page.py) on the
#    page as the zip holds it, served from 127.0.0.1 and opened from the
#    folder, with screenshots in build-web/shots/, axe-core's checks among
#    them (from the npm registry, pinned, once into the cache folder), and
#    what a lesson needs around the numbers (tests/web/test_lesson.py: the
#    link to a sample, the copied results, the ways, the printed page);
# 6. the same page in WebKitGTK (WebKitWebDriver's MiniBrowser) and Firefox
#    ESR (through its Marionette), each on a private Xvfb display with
#    openbox (tests/web/test_engines.py): the scenario table, the message
#    box, paste and undo, the plot's PNG on the X clipboard (xclip), the
#    page from the folder; then its size and speed (scripts/web-measure.py).
# Ends with "== web build passed in N s" (or FAILED, naming the step).
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh" "web build" || exit 1
cd "$root"
build=$root/build-web

# emcc's own JavaScript tools find their node modules through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
for tool in emcc emcmake node chromium chromedriver zip unzip \
    WebKitWebDriver firefox-esr Xvfb openbox xclip; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh web installs it)"
done
# Debian's Python, which has Debian's Selenium (another python3 may come first
# in the PATH).
python=/usr/bin/python3
"$python" -c 'import selenium' 2>/dev/null || fail "Selenium is missing (apt-get install python3-selenium)"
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
# With WebAssembly's own exceptions, as the programs that link it
# (cmake/BorvikTargets.cmake).
gtest=$cache/googletest-${gtest_version//[:~]/_}-wasm32-eh
# Without threads (the programs are built without emscripten's pthreads).
googletest() {
    emcmake cmake -S /usr/src/googletest -B "$gtest.build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" \
        -DCMAKE_CXX_FLAGS=-fwasm-exceptions -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=OFF &&
        cmake --build "$gtest.build" --parallel "$jobs" &&
        cmake --install "$gtest.build"
}
build_once "$gtest" GoogleTest googletest
echo "   $gtest"

echo "== build: the core, the model, their tests and the page for wasm32, warnings as errors"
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
page=$build/web/page

echo "== the page's second core, with emcc's exceptions in JavaScript (build-web-js/)"
# For a browser without WebAssembly's own exceptions: the same core, slower.
emcmake cmake -S . -B "$build-js" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBORVIK_CORE_ONLY=ON -DBUILD_TESTING=OFF -DBORVIK_WASM_EXCEPTIONS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DBORVIK_MPFR_INCLUDE_DIR="$numerics/include" \
    -DBORVIK_MPFR_LIBRARY="$numerics/lib/libmpfr.a" \
    -DBORVIK_GMP_LIBRARY="$numerics/lib/libgmp.a" >/dev/null || fail "configure the second core"
cmake --build "$build-js" --parallel "$jobs" --target borvikp-core || fail "build the second core"
cp "$build-js/web/page/borvikp-core.js" "$page/borvikp-core-js.js"
for file in index.html borvikp.css borvikp.js borvikp-core.js borvikp-core-js.js borvikp.svg borvikp-64.png sw.js manifest.json; do
    [ -s "$page/$file" ] || fail "the page lacks $file"
done
grep -q 'WebAssembly' "$page/borvikp-core.js" || fail "borvikp-core.js holds no WebAssembly"

echo "== the core's and the model's tests under node $("$node" --version)"
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 900) || fail "tests under node"

echo "== the zip of the page"
version=$(sed -n 's/^project(BorvikP VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zipfile=$build/BorvikP-$version-web.zip
rm -rf "$build/zip" "$zipfile"
mkdir -p "$build/zip/BorvikP-web"
cp "$page"/* "$build/zip/BorvikP-web/"
(cd "$build/zip" && zip -q -r -X "$zipfile" BorvikP-web) || fail "zip"
echo "   $zipfile: $(du -k "$zipfile" | cut -f1) KiB"
# The tests take the page as the zip holds it.
rm -rf "$build/unzipped"
unzip -q "$zipfile" -d "$build/unzipped" || fail "unzip"
shipped=$build/unzipped/BorvikP-web

# axe-core checks the page against WCAG 2.1 A and AA in the page's tests:
# pinned, from the npm registry, kept in the cache folder.
axe_version=4.14.1
axe=$cache/axe-core-$axe_version
echo "== axe-core $axe_version (npm, built once)"
build_once "$axe" "axe-core $axe_version" \
    npm install --no-audit --no-fund --prefix "$axe" "axe-core@$axe_version"
export BORVIK_AXE=$axe/node_modules/axe-core/axe.min.js
[ -s "$BORVIK_AXE" ] || fail "axe-core: no $BORVIK_AXE"

echo "== the page's tests in headless Chromium ($(chromium --version 2>/dev/null | head -n 1))"
"$python" tests/web/test_page.py "$shipped" "$build/shots" || fail "page tests"
echo "== what a lesson needs around the numbers, in headless Chromium"
# The link to a sample, the copied results, each result's way, the printed
# page (its PDFs kept in build-web/shots/).
"$python" tests/web/test_lesson.py "$shipped" "$build/shots" || fail "lesson tests"

webkit_version=$(dpkg-query -W -f='${Version}' webkit2gtk-driver 2>/dev/null || echo "?")
echo "== the page's tests in WebKitGTK $webkit_version and $(firefox-esr --version 2>/dev/null | head -n 1), on Xvfb"
# A few minutes on two cores; the time-out ends a browser that hangs, and
# the tests then end every browser and display they started.
timeout --kill-after=30 900 "$python" tests/web/test_engines.py "$shipped" "$build/shots" ||
    fail "page tests in WebKitGTK and Firefox"

echo "== the page's size and speed"
"$python" scripts/web-measure.py "$shipped" || fail "measurement"
echo "== web build passed in $((SECONDS - started)) s"
