#!/usr/bin/env bash
# Installs what the program needs on Debian 12, builds it in Release and then
#   scripts/setup.sh run    opens the window
#   scripts/setup.sh test   runs every test (ctest), ending with ctest's summary
# Works as root or as a user with sudo.
set -euo pipefail
mode=${1:-run}
cd "$(dirname "$0")/.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi

packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation fonts-dejavu-core)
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
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
