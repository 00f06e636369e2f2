#!/usr/bin/env bash
# The AppStream file's releases: a list written by hand, newest first, each
# with a version and a date (YYYY-MM-DD); the newest is the version of
# project(). The check is first shown to refuse broken lists, then run on
# the file itself.
# Usage: metainfo_releases_test.sh METAINFO_IN PROJECT_VERSION
# SPDX-License-Identifier: MIT
set -uo pipefail
metainfo=$1
version=$2
work=$(mktemp -d /tmp/kelvra-releases.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Prints each fault of the releases in FILE against VERSION; silent when none.
faults() { # FILE VERSION
    local tags tag v d previous_v= previous_d= count=0
    tags=$(sed -n '/<releases>/,/<\/releases>/p' "$1" | grep -o '<release[[:space:]][^>]*>')
    [[ -n $tags ]] || { echo "no release entry"; return; }
    while IFS= read -r tag; do
        v=$(sed -n 's/.*[[:space:]]version="\([^"]*\)".*/\1/p' <<<"$tag")
        d=$(sed -n 's/.*[[:space:]]date="\([^"]*\)".*/\1/p' <<<"$tag")
        count=$((count + 1))
        [[ $v =~ ^[0-9]+(\.[0-9]+)*$ ]] || echo "entry $count: no version number: $tag"
        [[ $d =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || echo "entry $count: no date: $tag"
        if [[ $count -eq 1 ]]; then
            [[ $v == "$2" ]] || echo "the newest entry is $v, the project's version $2"
        else
            [[ $(printf '%s\n%s\n' "$v" "$previous_v" | sort -V | tail -n 1) == "$previous_v" && $v != "$previous_v" ]] ||
                echo "entry $count: $v after $previous_v, not older"
            [[ ! $d > $previous_d ]] || echo "entry $count: $d after $previous_d, not older"
        fi
        previous_v=$v
        previous_d=$d
    done <<<"$tags"
}

# A broken list must be refused: NAME, then its <releases> lines on stdin.
refused() { # NAME
    { echo "<component>"; cat; echo "</component>"; } >"$work/$1.xml"
    [[ -n $(faults "$work/$1.xml" 2.0) ]] || { echo "FAIL: the check takes the list $1"; exit 1; }
}
refused older_version_on_top <<'X'
<releases><release version="1.9" date="2025-01-01"/></releases>
X
refused no_date <<'X'
<releases><release version="2.0"/></releases>
X
refused oldest_first <<'X'
<releases>
  <release version="1.0" date="2024-01-01"/>
  <release version="2.0" date="2025-01-01"/>
</releases>
X
refused older_date_on_top <<'X'
<releases>
  <release version="2.0" date="2024-01-01"/>
  <release version="1.0" date="2025-01-01"/>
</releases>
X
refused version_filled_in_by_cmake <<'X'
<releases><release version="@PROJECT_VERSION@" date="2025-01-01"/></releases>
X
refused no_entry <<'X'
<releases></releases>
X
cat >"$work/good.xml" <<'X'
<component><releases>
  <release version="2.0" date="2025-06-01"><description><p>Two.</p></description></release>
  <release version="1.10" date="2025-01-01"/>
  <release version="1.9" date="2024-01-01"/>
</releases></component>
X
[[ -z $(faults "$work/good.xml" 2.0) ]] || { echo "FAIL: the check refuses a good list: $(faults "$work/good.xml" 2.0)"; exit 1; }

problems=$(faults "$metainfo" "$version")
if [[ -n $problems ]]; then
    echo "FAIL: $(basename "$metainfo"):"
    echo "$problems"
    exit 1
fi
echo "PASS: $(basename "$metainfo") lists its releases newest first, the newest $version"
