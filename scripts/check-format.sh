#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as the committed
# .clang-format says (clang-format-14). Prints what differs and fails; mend a
# file with  clang-format-14 -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format-14 --dry-run --Werror "${files[@]}"
echo "format: all ${#files[@]} C++ files as .clang-format has them"
