#!/usr/bin/env bash
# Builds the Qt-free core and its GoogleTest tests for 64-bit Windows with
# MinGW-w64 and runs them under Wine, in a fresh Wine prefix that is thrown
# away afterwards. Installs the compiler and Wine when missing. Exits non-zero
# when anything fails.
# SPDX-License-Identifier: MIT
set -uo pipefail
cd "$(dirname "$0")"

started=$SECONDS
phase() { echo "== $1 ($((SECONDS - started)) s so far) =="; }

phase "packages (MinGW-w64, Wine)"
scripts/ensure-packages.sh --only cmake ninja-build googletest \
    g++-mingw-w64-x86-64-posix wine64 wine || exit 1

phase "build (windows preset)"
if ! { cmake --preset windows >/dev/null && cmake --build --preset windows; }; then
    exit 1
fi

phase "fresh Wine prefix"
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-wine.XXXXXX") || exit 1
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
# No Mono or Gecko install prompts, no menu entries in the home folder;
# console programs need no display.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
# Wine stores file names in the Unix locale's encoding: without UTF-8 a
# folder name with an accented letter cannot be created at all.
export LC_ALL=C.UTF-8

stop_wine() {
    timeout 30 wineserver -k >/dev/null 2>&1
    timeout 30 wineserver -w >/dev/null 2>&1
    rm -rf "$work"
}
trap stop_wine EXIT

# A persistent server started apart from CTest, with no stream of ours: Wine's
# background processes would otherwise keep CTest's output open and the run
# would never end.
mkdir "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
if ! timeout 180 wineboot -i </dev/null >"$work/wineboot.log" 2>&1; then
    echo "Creating the Wine prefix failed:"
    cat "$work/wineboot.log"
    exit 1
fi

phase "CTest under Wine"
timeout --kill-after=15 900 ctest --preset windows </dev/null
