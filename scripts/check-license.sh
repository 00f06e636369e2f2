#!/usr/bin/env bash
# Names every tracked source, script and CMake file that has no
# "SPDX-License-Identifier: MIT" line and exits non-zero when there is any.
# With --fix it writes the line into them instead: after a shebang line and
# after the file's opening comment paragraph, in the file's comment syntax;
# files that have it are left alone.
# Usage: scripts/check-license.sh [--fix] [WORK_TREE]   (default: this repository)
# SPDX-License-Identifier: MIT
set -uo pipefail
fix=no
if [[ ${1:-} == --fix ]]; then
    fix=yes
    shift
fi
cd "${1:-$(dirname "$0")/..}" || exit 2

readonly Line="SPDX-License-Identifier: MIT"

# The comment marker of a file in scope, or nothing for a file out of it.
marker() {
    case $1 in
    *.h | *.cpp | *.h.in | *.rc.in) echo "//" ;;
    *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt) echo "#" ;;
    *) [[ $(head -c 2 "$1" 2>/dev/null | tr -d '\0') == "#!" ]] && echo "#" ;;
    esac
}

# Writes the line into FILE below its shebang and its opening comment
# paragraph (comment lines up to the first empty comment line or code).
insert() {
    local file=$1 mark=$2 temporary
    temporary=$(mktemp "$file.XXXXXX") || return 1
    awk -v mark="$mark" -v line="$mark $Line" '
        function is_comment(text) { return text == mark || index(text, mark " ") == 1 }
        !done && NR == 1 && /^#!/ { print; next }
        !done && !started && is_comment($0) && $0 != mark { started = 1; print; next }
        !done && started && is_comment($0) && $0 != mark { print; next }
        !done { print line; done = 1 }
        { print }
        END { if (!done) print line }
    ' "$file" >"$temporary" && chmod --reference="$file" "$temporary" && mv "$temporary" "$file"
}

missing=0
checked=0
while IFS= read -r -d '' file; do
    [[ -f $file && ! -L $file ]] || continue
    mark=$(marker "$file")
    [[ -n $mark ]] || continue
    checked=$((checked + 1))
    grep -qxF -- "$mark $Line" "$file" && continue
    if [[ $fix == yes ]]; then
        insert "$file" "$mark" && echo "Added the licence line to $file"
    else
        echo "No \"$mark $Line\" line: $file (scripts/check-license.sh --fix adds it)"
        missing=1
    fi
done < <(git ls-files -z)

[[ $fix == no && $missing -eq 0 ]] && echo "All $checked source, script and CMake files carry the licence line."
exit $missing
