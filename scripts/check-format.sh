#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as the committed
# .clang-format says (clang-format-14), and every tracked shell script
# (scripts/*.sh, .ci/run) passes shellcheck. Prints what differs or what was
# found and fails; mend a C++ file with  clang-format-14 -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if clang-format-14 --dry-run --Werror "${files[@]}"; then
    echo "format: all ${#files[@]} C++ files as .clang-format has them"
else
    status=1
fi
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)
if shellcheck --external-sources "${scripts[@]}"; then
    echo "shellcheck: all ${#scripts[@]} shell scripts without a remark"
else
    status=1
fi
exit "$status"
