#!/usr/bin/env bash
# Runs window test programs on a machine whose common configuration folder
# already holds a Kelvra.ini (start score 301, exact checkout off), named in
# XDG_CONFIG_DIRS as a desktop names it: the tests must pass as on a bare
# machine, loading the defaults, and leave that folder as they found it.
# Usage: machine_settings_test.sh TEST_PROGRAM...
# SPDX-License-Identifier: MIT
set -uo pipefail
machine=$(mktemp -d)
trap 'rm -rf "$machine"' EXIT
mkdir "$machine/Kelvra"
printf '[Def]\r\nIndul=301\r\nKellKiszallo=0\r\n' >"$machine/Kelvra/Kelvra.ini"
# Names, types, modes, sizes, times to the nanosecond and contents.
state() {
    find "$machine/Kelvra" -printf '%P %y %m %s %T@\n' | sort
    sha256sum "$machine/Kelvra/Kelvra.ini"
}
before=$(state)
failures=0
for program in "$@"; do
    # Bound to this script: a killed test leaves no program behind.
    if XDG_CONFIG_DIRS=$machine setpriv --pdeathsig KILL "$program" >"$machine/out" 2>&1; then
        echo "PASS $(basename "$program")"
    else
        echo "FAIL $(basename "$program") with the machine's settings in XDG_CONFIG_DIRS:"
        grep -E '^(FAIL|   Actual|   Expected|   Loc)' "$machine/out" | head -n 20
        failures=$((failures + 1))
    fi
    rm -f "$machine/out"
done
after=$(state)
if [[ $after != "$before" ]]; then
    echo "FAIL the machine's settings folder changed:"
    diff <(echo "$before") <(echo "$after")
    failures=$((failures + 1))
fi
exit $((failures > 0))
