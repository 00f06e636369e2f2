#!/usr/bin/env bash
# Checks every C++ file of ours against .clang-format and names each file out
# of format. Exits non-zero when any is. To format them: add --fix.
# SPDX-License-Identifier: MIT
set -uo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find src tests bench resources/generator -name '*.h' -o -name '*.cpp' | sort)
if [[ "${1:-}" == --fix ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi

bad=0
for file in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "Out of format: $file (scripts/check-format.sh --fix formats it)"
        bad=1
    fi
done
[[ $bad -eq 0 ]] && echo "All ${#files[@]} C++ files are in format."
exit $bad
