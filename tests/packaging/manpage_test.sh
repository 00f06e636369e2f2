#!/usr/bin/env bash
# The manual page as Debian's tools read it: man --warnings prints nothing,
# lexgrog finds its whatis entry, and lintian's manual-page checks find
# nothing in a small package that holds the page, gzipped as packages ship
# it, beside the program it documents. The checks are first shown to refuse
# broken pages.
# Usage: manpage_test.sh MANPAGE
# SPDX-License-Identifier: MIT
set -uo pipefail
page=$1
work=$(mktemp -d /tmp/kelvra-manpage.XXXXXX)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# Prints what the tools object to in PAGE; silent when nothing.
faults() { # PAGE
    local warnings root tags
    # As lintian runs it.
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
    [[ -z $warnings ]] || echo "man --warnings: $warnings"
    lexgrog "$1" >/dev/null 2>&1 || echo "lexgrog finds no whatis entry: $(lexgrog "$1" 2>&1)"
    root=$work/package
    rm -rf "$root" "$work/package.deb"
    mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1"
    printf '#!/bin/sh\n' >"$root/usr/bin/kelvra"
    chmod 755 "$root/usr/bin/kelvra"
    gzip -9nc "$1" >"$root/usr/share/man/man1/kelvra.1.gz"
    cat >"$root/DEBIAN/control" <<'CONTROL'
Package: kelvra
Version: 1.0
Architecture: all
Maintainer: Kelvra developers <kelvra@localhost>
Description: score keeper for two-player count-down darts
 The manual page and a stand-in for the program it documents.
CONTROL
    dpkg-deb --root-owner-group -b "$root" "$work/package.deb" >/dev/null || { echo "dpkg-deb failed"; return; }
    tags=$(lintian -C documentation/manual --pedantic --display-info --display-experimental \
        --tag-display-limit 0 "$work/package.deb" 2>/dev/null)
    [[ $? -le 1 ]] || echo "lintian did not run"
    [[ -z $tags ]] || echo "lintian: $tags"
}

# A broken page must be refused: NAME, then the page on stdin.
refused() { # NAME
    cat >"$work/$1.1"
    [[ -n $(faults "$work/$1.1") ]] || { echo "FAIL: the checks take the page $1"; exit 1; }
}
refused unknown_macro <<'X'
.TH KELVRA 1
.SH NAME
kelvra \- score keeper
.XX
X
refused no_whatis_dash <<'X'
.TH KELVRA 1
.SH NAME
kelvra score keeper
X
refused section_mismatch <<'X'
.TH KELVRA 6
.SH NAME
kelvra \- score keeper
X

[[ -f $page ]] || { echo "FAIL: no manual page at $page"; exit 1; }
problems=$(faults "$page")
if [[ -n $problems ]]; then
    echo "FAIL: $(basename "$page"):"
    echo "$problems"
    exit 1
fi
echo "PASS: $(basename "$page"): no warnings from man, a whatis entry, no lintian tags"
