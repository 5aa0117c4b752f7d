#!/usr/bin/env bash
# Installs what the program needs on Debian 12 (apt runs only when a package
# is missing) and builds it in Release (build/):
#   scripts/setup.sh run     builds the program alone (no tests) and opens the
#                            window; returns when the window is closed
#   scripts/setup.sh test    builds the program, its tests and benchmarks with
#                            warnings as errors, checks the formatting against
#                            .clang-format, checks the shell scripts
#                            (scripts/check-format.sh), runs every test with
#                            ctest (the UI storm among them), then makes,
#                            validates,
#                            installs and starts the Debian package
#                            (scripts/check-package.sh, which puts back the
#                            borvikp it found, or none); then builds the
#                            numeric core once more with the software
#                            Extended (build-soft/) and runs its tests, the
#                            differential test and the fuzz corpora there;
#                            ends with a line
#                            "== test command passed in N s" (or FAILED)
#   scripts/setup.sh robust  the long robustness checks, each also runnable on
#                            its own: every test built with ASan and UBSan
#                            (scripts/sanitize.sh, build-asan/), each fuzz
#                            target 30 s (15 s in CI) with each Extended (scripts/fuzz.sh,
#                            build-fuzz/ and build-fuzz-soft/), valgrind
#                            memcheck of the numeric core's tests
#                            (scripts/valgrind-core.sh, build/), what a screen
#                            reader receives over AT-SPI (scripts/atspi-check.sh,
#                            build/), when the browser edition is there
#                            (build-web/), the page's storm in headless
#                            Chromium (tests/web/page_storm.py, 20000 actions,
#                            2000 in CI) and what Orca says on the page in
#                            Chromium and Firefox (scripts/page-orca-check.sh),
#                            and when the Windows build is there
#                            (build-windows/), its UI storm under wine as long
#                            as the Linux one (scripts/windows-storm.sh);
#                            ends with a line
#                            "== robustness checks passed in N s" (or FAILED)
#   scripts/setup.sh windows the Windows build (scripts/windows.sh): a static
#                            Qt for MinGW-w64 built once from Debian's source
#                            and kept outside the clone, the program and its
#                            tests cross-built, every test run under wine,
#                            build-windows/BorvikP-<version>-win64.zip and the
#                            installer BorvikP-<version>-x64.msi, checked under
#                            wine; ends with "== windows build passed in N s"
#                            (or FAILED)
# With BORVIK_CI=1 (.ci/run) the platform commands build no toolchain that
# takes longer than a quarter of an hour; they use it when the machine's cache
# has it and otherwise build and test what they can without it, in one line
# naming what they left out and the command that builds it.
#   scripts/setup.sh arm64   the Debian arm64 build (scripts/arm64.sh): the
#                            arm64 compilers and the :arm64 Qt, GoogleTest
#                            and MPFR through multiarch, the program and its
#                            tests cross-built in build-arm64/ with the
#                            software Extended, every test run under
#                            qemu-user, and the arm64 .deb; ends with
#                            "== arm64 build passed in N s" (or FAILED)
#   scripts/setup.sh web     the browser edition (scripts/web.sh): emscripten,
#                            node, Chromium with chromedriver and Selenium,
#                            WebKitGTK's driver, Firefox ESR, Xvfb, openbox
#                            and xclip from Debian, GMP and MPFR for
#                            WebAssembly built once into the cache, the
#                            core, the model and the page in build-web/,
#                            their tests under node, the page's tests in
#                            headless Chromium and in WebKitGTK and Firefox
#                            ESR on Xvfb, its size and speed, and
#                            build-web/BorvikP-<version>-web.zip;
#                            ends with "== web build passed in N s" (or
#                            FAILED)
# Run it as yourself, not with sudo: it calls sudo for apt-get alone, so the
# build belongs to you and the window opens on your display. As root (e.g. in
# a container) it needs no sudo.
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

case "$mode" in
run | test | robust | windows | arm64 | web) ;;
*)
    echo "usage: $0 run|test|robust|windows|arm64|web" >&2
    exit 2
    ;;
esac
# Every failure ends with the mode's own line, "== <what> FAILED in N s: "
# and the steps that failed; windows, arm64 and web hand over to their
# scripts, which end with the same line, once the packages are in.
case "$mode" in
run) what="run command" ;;
test) what="test command" ;;
robust) what="robustness checks" ;;
*) what="$mode build" ;;
esac
failed=()
# fail [step ...]: ends the command, naming the steps that failed before and
# these. Until the packages are in, the time counts from the script's start.
fail() {
    failed+=("$@")
    echo "== $what FAILED in $((SECONDS - ${started:-0})) s: ${failed[*]}"
    exit 1
}
# A command that fails where no step names it still ends with the FAILED line.
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR
# start <program>: runs the program in the script's place. One that cannot be
# started fails as a step: with set -e, bash would end the script at once,
# execfail or not.
start() {
    shopt -s execfail
    set +e
    # shellcheck disable=SC2093 # what follows runs only when exec fails
    exec "$@"
    fail "$1"
}

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
elif [ "$mode" = run ] && [ -n "${SUDO_USER:-}" ]; then
    echo "$0: run this as $SUDO_USER, without sudo: the script calls sudo for" \
        "apt-get alone, and the window belongs on your display, not root's." >&2
    exit 2
fi

# dpkg-dev and file: what `cpack -G DEB` needs to make the Debian package
# from any of these builds (README, "Installing it like any desktop program").
# qt6-translations-l10n: Qt's own texts (context menus) in German, in every
# mode, since the window runs in each (the tests check the German menus).
# libmpfr-dev (with libgmp-dev): the number text's exact arithmetic.
# nlohmann-json3-dev: the page's JSON (header only, used for every target).
packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libmpfr-dev nlohmann-json3-dev
          fonts-liberation fonts-dejavu-core qt6-translations-l10n dpkg-dev file)
case "$mode" in
test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev clang-format-14 shellcheck git
                desktop-file-utils appstream dpkg-repack) ;;
robust) packages+=(libgtest-dev libgmock-dev qt6-base-private-dev clang-14 libfuzzer-14-dev libclang-rt-14-dev valgrind
                  xvfb dbus at-spi2-core python3-pyatspi xdotool
                  orca openbox chromium firefox-esr python3-selenium) ;;
# The host's moc, rcc and uic (qt6-base-dev) build the Windows program too;
# Qt's, GMP's, MPFR's and GoogleTest's sources come from Debian (dpkg-dev,
# googletest); m4 builds GMP. wixl and msitools make and read the MSI,
# uuid-runtime names its product code; Xvfb, xdotool and xclip start the
# installed program under wine and read its mean.
windows) packages+=(g++-mingw-w64-x86-64-posix ninja-build wine wine64 googletest zip m4
                    wixl msitools uuid-runtime xvfb xdotool xclip) ;;
# The arm64 libraries install beside the amd64 ones (multiarch); qemu-user
# runs the arm64 tests, fonts-liberation serves them as it does here.
arm64) packages+=(g++-aarch64-linux-gnu qemu-user
                  qt6-base-dev:arm64 qt6-base-private-dev:arm64 libgl-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
                  libmpfr-dev:arm64 libgmp-dev:arm64) ;;
# The browser edition: emscripten compiles the core and the model to
# WebAssembly (GMP and MPFR for wasm32 from Debian's sources, as for Windows),
# node runs their tests, Chromium with its driver and Selenium the page's,
# and WebKitGTK's driver and Firefox ESR the page's in two more engines, on
# Xvfb with openbox, the clipboard through xclip.
web) packages+=(emscripten nodejs ninja-build googletest m4 libgmp-dev zip unzip
                chromium chromium-driver python3-selenium
                webkit2gtk-driver firefox-esr xvfb openbox xclip) ;;
esac
if [ "$mode" = arm64 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
fi
# apt runs only when something is missing (or new package lists are needed),
# so a second run on the same machine starts building at once.
# With a second architecture (arm64) dpkg names a package that is installed
# for both with its architecture, so a package without one is looked for under
# both forms.
native=$(dpkg --print-architecture)
installed=$(dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    if ! grep -qxF -e "$package ii " -e "$package:$native ii " <<<"$installed"; then
        missing+=("$package")
    fi
done
update=no
[ ${#missing[@]} -eq 0 ] || update=yes
# apt-get source (the sources of Qt, GMP and MPFR for the Windows build) needs
# source lines for each of Debian's suites that the machine takes packages
# from, the security suite among them: a package with a security update has
# its source there alone. Lines of other archives do not count.
borvik_sources=/etc/apt/sources.list.d/borvikp-src.sources
# debian_suites Packages|Sources [mine|others]: "site suite component" of each
# of Debian's suites that has package (or source) lines, from the lines that
# this script wrote, or from the others.
debian_suites() {
    local codename
    # shellcheck source=/dev/null
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # shellcheck disable=SC2016 # apt's own placeholders
    apt-get indextargets --no-release-info --format '$(SITE) $(RELEASE) $(COMPONENT) $(SOURCESENTRY)' \
        "Created-By: $1" |
        awk -v codename="$codename" -v own="$borvik_sources:" -v which="${2:-all}" '
            $2 !~ "^" codename "(-updates|-security)?$" { next }
            which == "mine" && index($4, own) != 1 { next }
            which == "others" && index($4, own) == 1 { next }
            { print $1, $2, $3 }' | sort -u
}
if [ "$mode" = windows ] || [ "$mode" = web ]; then
    # Suites with packages but no source lines of their own; the lines this
    # script wrote before are rewritten as a whole when they differ.
    lacking=$(comm -23 <(debian_suites Packages) <(debian_suites Sources others))
    if [ -n "$lacking" ] && [ "$(debian_suites Sources mine)" != "$lacking" ]; then
        keyring=/usr/share/keyrings/debian-archive-keyring.gpg
        while read -r site suite component; do
            printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$site" "$suite" "$component"
            [ ! -f "$keyring" ] || echo "Signed-By: $keyring"
            echo
        done <<<"$lacking" | $sudo tee "$borvik_sources" >/dev/null
        update=yes
    fi
fi
if [ "$update" = yes ]; then
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -q || fail "apt-get update"
fi
if [ ${#missing[@]} -gt 0 ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=900 install -y -q "${missing[@]}" || fail "apt-get install"
fi

jobs=$(nproc)
started=$SECONDS

case "$mode" in
run)
    { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
        cmake --build build -j"$jobs" --target BorvikP; } || fail build
    start ./build/app/BorvikP
    ;;
test)
    echo "== formatting of the C++ files, shellcheck of the shell scripts"
    scripts/check-format.sh || failed+=(formatting)
    echo "== build: program, tests and benchmarks, warnings as errors"
    # The tests and the package need the build; without it the command ends.
    { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON &&
        cmake --build build -j"$jobs"; } || fail build
    echo "== every test"
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs") ||
        failed+=(tests)
    echo "== the Debian package: made, validated, installed and started"
    scripts/check-package.sh build || failed+=(package)
    echo "== the numeric core with the software Extended (MPFR): its tests, the differential test, the fuzz corpora"
    { cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBORVIK_SOFT_EXTENDED=ON -DBORVIK_CORE_ONLY=ON &&
        cmake --build build-soft -j"$jobs" &&
        (cd build-soft && ctest --output-on-failure -j"$jobs"); } || failed+=(soft-extended)
    ;;
robust)
    # valgrind checks the numeric core's tests of the normal build, the
    # AT-SPI check its program.
    { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON &&
        cmake --build build -j"$jobs" --target statistik_tests zahleingabe_tests form_tests BorvikP; } ||
        fail build
    echo "== sanitizer build: every test with ASan and UBSan"
    scripts/sanitize.sh build-asan || failed+=(sanitizers)
    # CI gives each target half the time, so that .ci/run with the browser
    # edition's toolchain to build still ends well within its 90 minutes on a
    # new machine (docs/ci.md).
    fuzz_seconds=30
    [ "${BORVIK_CI:-}" != 1 ] || fuzz_seconds=15
    echo "== fuzzing: each target $fuzz_seconds s, with the x87 and with the software Extended"
    scripts/fuzz.sh "$fuzz_seconds" || failed+=(fuzzing)
    FUZZ_EXTENDED=soft scripts/fuzz.sh "$fuzz_seconds" || failed+=(fuzzing-soft)
    echo "== valgrind memcheck of the numeric core"
    scripts/valgrind-core.sh build || failed+=(valgrind)
    echo "== what a screen reader receives over AT-SPI"
    scripts/atspi-check.sh build || failed+=(atspi)
    # The page's storm: 20000 actions, 2000 in CI (about 50 ms each on the
    # 2-core machine), on the page that scripts/setup.sh web built.
    echo "== the page's storm in headless Chromium"
    if [ -s build-web/web/page/borvikp-core.js ] && command -v chromedriver >/dev/null; then
        page_actions=20000
        [ "${BORVIK_CI:-}" != 1 ] || page_actions=2000
        /usr/bin/python3 tests/web/page_storm.py build-web/web/page "$page_actions" ||
            failed+=(page-storm)
    else
        echo "== robustness checks: left out the page's storm: no build-web/ here;" \
            "scripts/setup.sh web makes it"
    fi
    # Orca with each browser: about a minute each, the page's transcripts in
    # build-web/orca-page-<browser>.txt.
    echo "== what Orca says on the page in Chromium and Firefox"
    if [ -s build-web/web/page/borvikp-core.js ]; then
        scripts/page-orca-check.sh build-web/web/page || failed+=(page-orca)
    else
        echo "== robustness checks: left out what Orca says on the page: no build-web/ here;" \
            "scripts/setup.sh web makes it"
    fi
    echo "== the UI storm of the Windows build under wine"
    if [ -f build-windows/storm_tests.exe ]; then
        scripts/windows-storm.sh build-windows || failed+=(windows-storm)
    else
        echo "== robustness checks: left out the Windows build's UI storm: no build-windows/ here;" \
            "scripts/setup.sh windows makes it"
    fi
    ;;
windows)
    start scripts/windows.sh
    ;;
arm64)
    start scripts/arm64.sh
    ;;
web)
    start scripts/web.sh
    ;;
esac

[ ${#failed[@]} -eq 0 ] || fail
echo "== $what passed in $((SECONDS - started)) s"
