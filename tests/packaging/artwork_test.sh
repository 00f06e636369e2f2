#!/usr/bin/env bash
# The committed pictures and icons are what the picture generator draws: it
# draws them into an empty folder, and every file it writes must equal the
# one under resources/ byte for byte. Names each file that differs or is
# missing.
# Usage: artwork_test.sh GENERATOR RESOURCES_DIR
# SPDX-License-Identifier: MIT
set -uo pipefail
generator=$1
resources=$2
work=$(mktemp -d /tmp/kelvra-artwork.XXXXXX)
trap 'rm -rf "$work"' EXIT

setpriv --pdeathsig KILL "$generator" "$work" >/dev/null || { echo "FAIL: the generator stopped"; exit 1; }
mapfile -t drawn < <(cd "$work" && find . -type f | sed 's|^\./||' | sort)
[[ ${#drawn[@]} -gt 0 ]] || { echo "FAIL: the generator wrote nothing"; exit 1; }
status=0
for file in "${drawn[@]}"; do
    if [[ ! -f $resources/$file ]]; then
        echo "FAIL: resources/$file is drawn but not committed"
        status=1
    elif ! cmp -s "$work/$file" "$resources/$file"; then
        echo "FAIL: resources/$file is not what the generator draws"
        status=1
    fi
done
[[ $status -eq 0 ]] && echo "PASS: ${#drawn[@]} files as drawn: ${drawn[*]}"
exit $status
