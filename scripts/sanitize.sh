#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer
# (BORVIK_SANITIZE, plus float-cast-overflow, which -fsanitize=undefined
# leaves out in GCC) and runs them with ctest. Any report fails its test:
# UBSan stops at the first finding, ASan at the first invalid access, and
# LeakSanitizer reports leaks at exit.
#
#   scripts/sanitize.sh [build folder, default build-asan]
#
# The UI storm test runs BORVIK_STORM_ACTIONS actions here (default 6000,
# against 20000 in the normal build). Only leaks allocated inside fontconfig
# are suppressed (scripts/lsan-qt.supp says why there is no entry for Qt's own
# libraries); nothing of Qt's or the program's code is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=$(nproc)
root=$(pwd)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBORVIK_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-qt.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export BORVIK_STORM_ACTIONS=${BORVIK_STORM_ACTIONS:-6000}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$jobs"
