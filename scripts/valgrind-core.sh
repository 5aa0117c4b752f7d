#!/usr/bin/env bash
# valgrind memcheck over the tests of the numeric core (statistik_tests and
# zahleingabe_tests) and the model's box texts and key filters (form_tests):
# no invalid access, no use of an uninitialised value, no leak. Run after a build (scripts/setup.sh builds build/):
#
#   scripts/valgrind-core.sh [build folder, default build]
#
# The verdict is memcheck's alone. valgrind emulates the x87 unit with 64-bit
# doubles, so extended arithmetic loses its precision and range under it:
# many tests that compare extended results to the last bit fail there, and
# the display formats cannot run at all (LDBL_MIN becomes 0, so zero looks
# like a normal number to them). Their memory behaviour is checked instead by
# the sanitizer build and the fuzzers; here zahleingabe_tests and form_tests
# run every test that does not format a number (the lists below; the script
# stops when a pattern in them matches no test any more). Test failures are counted, not
# judged.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed (apt-get install valgrind)" >&2
    exit 2
fi

no_format='TextZuGanzMessage.*:TextZuRealMessage.*:Utf8Message.*:ScanAndConversion.*'
no_format+=':Table/WholeNumberTextTest.*:Table/ValGanzTest.*:Table/ValRealTest.*'
no_format+=':Table/TextZuGanzTest.*:Table/TextZuRealTest.*:Table/Utf8PositionTest.*'
no_format+=':Table/LongTextTest.*:Table/FieldCheckTest.*'
form_no_format='KeyFilterSweep.*:Table/ErrorBoxTextTest.*:Table/ApplicationTitleTest.*:Table/KeyFilterTest.*'

# Each pattern must still name tests of its program: a suite renamed or
# removed would otherwise leave its pattern behind without a word.
# names_tests <program> <patterns>
names_tests() {
    local pattern listed patterns
    IFS=: read -ra patterns <<<"$2"
    for pattern in "${patterns[@]}"; do
        listed=$("$1" --gtest_list_tests --gtest_filter="$pattern")
        if ! grep -q '^  ' <<<"$listed"; then
            echo "valgrind-core: no test of $(basename "$1") matches $pattern;" \
                "mend the list of tests that format a number" >&2
            exit 2
        fi
    done
}
names_tests "$build/tests/input/zahleingabe_tests" "$no_format"
names_tests "$build/tests/form/form_tests" "$form_no_format"

log_dir=$(mktemp -d)
trap 'rm -rf "$log_dir"' EXIT
failed=0

check() {
    local name=$1
    shift
    local log="$log_dir/$name.log"
    local status=0
    timeout 900 valgrind --tool=memcheck --leak-check=full \
        --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect,possible \
        --suppressions=scripts/valgrind-core.supp \
        --error-exitcode=99 "$@" --gtest_brief=1 >"$log" 2>&1 || status=$?
    local errors tests passed
    errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
    tests=$(sed -n 's/.*\] \([0-9]*\) tests\? from .* ran.*/\1/p' "$log" | tail -n 1)
    passed=$(sed -n 's/.*PASSED  \] \([0-9]*\) tests\?.*/\1/p' "$log" | tail -n 1)
    if [ "$status" -eq 99 ] || [ "$status" -eq 124 ] || [ "${errors:-1}" != 0 ] ||
        ! grep -q 'All heap blocks were freed\|definitely lost: 0 bytes' "$log"; then
        echo "valgrind $name: FAILED (exit $status)"
        grep '^==[0-9]*==' "$log" | tail -n 60
        failed=1
    else
        echo "valgrind $name: 0 errors, no leaks" \
            "(${passed:-0} of ${tests:-?} tests pass under the 64-bit x87 emulation)"
    fi
}

check statistik_tests "$build/tests/statistics/statistik_tests"
check zahleingabe_tests "$build/tests/input/zahleingabe_tests" --gtest_filter="$no_format"
check form_tests "$build/tests/form/form_tests" --gtest_filter="$form_no_format"
exit "$failed"
