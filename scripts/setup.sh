#!/usr/bin/env bash
# Installs what the program needs on Debian 12, builds it in Release and then
#   scripts/setup.sh run    opens the window
#   scripts/setup.sh test   runs every test, ending with ctest's summary of the
#                           normal build
# Works as root or as a user with sudo.
#
# The test command first runs the robustness checks, each also runnable on its
# own (see README, "Robustness checks"):
#   scripts/sanitize.sh       every test built with ASan and UBSan (build-asan/)
#   scripts/fuzz.sh 30        each libFuzzer target 30 s on its corpus (build-fuzz/)
#   scripts/valgrind-core.sh  memcheck of the numeric core's tests (build/)
#   scripts/check-package.sh  the Debian package: made, validated, installed, run
# and then ctest on the normal build (build/), the UI storm with 20000 actions
# among its tests. It fails when any of them fails.
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi

packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation fonts-dejavu-core)
if [ "$mode" = test ]; then
    # Fuzzing, memcheck, and the start-up measurement (scripts/measure-startup.sh).
    packages+=(clang-14 libfuzzer-14-dev libclang-rt-14-dev valgrind xvfb time)
    # The Debian package and its checks (scripts/check-package.sh).
    packages+=(dpkg-dev file desktop-file-utils appstream)
fi
$sudo apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${packages[@]}"

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs"

case "$mode" in
run)
    exec ./build/app/BorvikP
    ;;
test)
    failed=()
    started=$SECONDS
    echo "== sanitizer build: every test with ASan and UBSan"
    scripts/sanitize.sh build-asan || failed+=(sanitizers)
    echo "== fuzzing: each target 30 s"
    scripts/fuzz.sh 30 || failed+=(fuzzing)
    echo "== valgrind memcheck of the numeric core"
    scripts/valgrind-core.sh build || failed+=(valgrind)
    scripts/check-package.sh build || failed+=(package)
    echo "== robustness checks took $((SECONDS - started)) s;" \
        "failed: ${failed[*]:-none}"
    echo "== every test of the normal build"
    cd build
    status=0
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" || status=$?
    if [ ${#failed[@]} -gt 0 ] && [ "$status" -eq 0 ]; then
        status=1
    fi
    exit "$status"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
