#!/usr/bin/env bash
# The licence-line check and its fixer on a small repository of every kind
# of file: the check names each file without the line, the fixer puts the
# line where each case expects it, a second run of the fixer changes
# nothing, and then the check passes.
# Usage: check_license_test.sh CHECK_LICENSE_SCRIPT
set -uo pipefail
check=$1
work=$(mktemp -d /tmp/kelvra-license.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

repo=$work/repo
mkdir -p "$repo/src" "$repo/scripts" "$repo/data"
git -C "$repo" init -q || fail "git init"

# One case: a file's text before and after the fixer. An "after" of "same"
# means out of scope: the fixer must leave it alone.
case_file() {
    local path=$1
    mkdir -p "$(dirname "$repo/$path")" "$(dirname "$work/expected/$path")"
    cat >"$repo/$path"
    cp "$repo/$path" "$work/expected/$path"
}
expect() { cat >"$work/expected/$1"; }

case_file src/one_line_opening.cpp <<'X'
// The program's entry.
#include "a.h"
X
expect src/one_line_opening.cpp <<'X'
// The program's entry.
// SPDX-License-Identifier: MIT
#include "a.h"
X
case_file src/paragraph_then_usage.h <<'X'
// A header whose opening comment runs
// over two lines.
//
//   usage: nothing
#pragma once
X
expect src/paragraph_then_usage.h <<'X'
// A header whose opening comment runs
// over two lines.
// SPDX-License-Identifier: MIT
//
//   usage: nothing
#pragma once
X
case_file src/no_comment.h <<'X'
#pragma once
int f();
X
expect src/no_comment.h <<'X'
// SPDX-License-Identifier: MIT
#pragma once
int f();
X
case_file src/facts.h.in <<'X'
// Facts from the build.
inline constexpr char Version[] = "@V@";
X
expect src/facts.h.in <<'X'
// Facts from the build.
// SPDX-License-Identifier: MIT
inline constexpr char Version[] = "@V@";
X
case_file src/CMakeLists.txt <<'X'
# The sources.
add_library(a STATIC a.cpp)
X
expect src/CMakeLists.txt <<'X'
# The sources.
# SPDX-License-Identifier: MIT
add_library(a STATIC a.cpp)
X
case_file scripts/tool.sh <<'X'
#!/usr/bin/env bash
# Does one thing,
# in two lines.
set -eu
X
expect scripts/tool.sh <<'X'
#!/usr/bin/env bash
# Does one thing,
# in two lines.
# SPDX-License-Identifier: MIT
set -eu
X
case_file scripts/docstring.py <<'X'
#!/usr/bin/env python3
"""A tool with a docstring."""
import sys
X
expect scripts/docstring.py <<'X'
#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A tool with a docstring."""
import sys
X
case_file scripts/run <<'X'
#!/bin/sh
# A script without an extension.
exit 0
X
expect scripts/run <<'X'
#!/bin/sh
# A script without an extension.
# SPDX-License-Identifier: MIT
exit 0
X
case_file scripts/only_comment.cmake <<'X'
# Nothing but this line.
X
expect scripts/only_comment.cmake <<'X'
# Nothing but this line.
# SPDX-License-Identifier: MIT
X
case_file src/has_it.cpp <<'X'
// Already carries it.
// SPDX-License-Identifier: MIT
int x;
X
case_file data/settings.ini <<'X'
# not a source
[Def]
X
case_file src/untracked.cpp <<'X'
// Not in git: not looked at.
X
chmod +x "$repo/scripts/tool.sh" "$repo/scripts/run"
git -C "$repo" add -- $(cd "$repo" && find . -type f ! -path './.git/*' ! -name untracked.cpp) || fail "git add"

output=$("$check" "$repo") && fail "the check passed files without the line"
for path in src/one_line_opening.cpp src/paragraph_then_usage.h src/no_comment.h src/facts.h.in \
    src/CMakeLists.txt scripts/tool.sh scripts/docstring.py scripts/run scripts/only_comment.cmake; do
    grep -qF ": $path " <<<"$output" || fail "the check does not name $path: $output"
done
for path in src/has_it.cpp data/settings.ini src/untracked.cpp; do
    ! grep -qF "$path" <<<"$output" || fail "the check names $path"
done

"$check" --fix "$repo" >/dev/null || fail "the fixer failed"
for expected in $(cd "$work/expected" && find . -type f); do
    diff -u "$work/expected/$expected" "$repo/$expected" || fail "${expected#./} is not as expected"
done
[[ -x $repo/scripts/tool.sh ]] || fail "the fixer dropped the execute bit"
(cd "$repo" && find . -type f ! -path './.git/*' -exec md5sum {} + | sort) >"$work/first"
"$check" --fix "$repo" >/dev/null || fail "the second fix failed"
(cd "$repo" && find . -type f ! -path './.git/*' -exec md5sum {} + | sort) >"$work/second"
diff -u "$work/first" "$work/second" || fail "a second fix changed files"
"$check" "$repo" >/dev/null || fail "the check fails after the fix: $("$check" "$repo")"
echo "PASS: every kind of file fixed as expected, the fix is idempotent"
