#!/usr/bin/env bash
# Runs run.sh and test.sh on a machine that has no package at all: stand-in
# dpkg-query, apt-get and id commands on PATH report every package missing,
# act as root and record what apt-get is asked to install, then refuse, so
# that both scripts stop right after asking. run.sh must ask for the
# program's packages and none of the test tools; test.sh for the same and
# the test tools.
# Usage: ensure_packages_test.sh SOURCE_DIR
# SPDX-License-Identifier: MIT
set -uo pipefail
source_dir=$1
work=$(mktemp -d /tmp/kelvra-packages.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
echo "dpkg-query: no packages found matching $*" >&2
exit 1
STANDIN
cat >"$work/bin/apt-get" <<'STANDIN'
#!/bin/sh
echo "$*" >>"$KELVRA_APT_LOG"
case " $* " in *" install "*) exit 100 ;; esac
exit 0
STANDIN
cat >"$work/bin/id" <<'STANDIN'
#!/bin/sh
echo 0
STANDIN
chmod +x "$work/bin/"*

# Runs the script and leaves the packages that it asked apt-get to install
# in NAME.asked, one a line.
run_script() {
    local script=$1
    local name=${script%.sh}
    : >"$work/$name.log"
    env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" KELVRA_APT_LOG="$work/$name.log" \
        "$source_dir/$script" >"$work/$name.out" 2>&1 &&
        fail "$script went on although the install failed: $(cat "$work/$name.out")"
    head -n 1 "$work/$name.log" | grep -qw update || fail "$script did not update the package lists first"
    grep '^install ' "$work/$name.log" | tr ' ' '\n' | grep -v '^-' | grep -vx install |
        sort -u >"$work/$name.asked"
}

run_script run.sh
run_script test.sh
mapfile -t run <"$work/run.asked"
mapfile -t test <"$work/test.asked"
[[ ${#run[@]} -gt 0 ]] || fail "run.sh asked for no package: $(cat "$work/run.out")"
echo "run.sh asks for: ${run[*]}"
echo "test.sh asks for: ${test[*]}"

# What the program cannot build or run without.
program_needs=(g++ cmake ninja-build qt6-base-dev fonts-liberation2 qt6-translations-l10n)
# What only the tests, fuzzers, benchmarks and the picture generator use.
test_tools=(clang clang-format libclang-rt-14-dev libgtest-dev libbenchmark-dev libjpeg-dev
    xvfb openbox xdotool imagemagick appstream desktop-file-utils lintian)

has() {
    local wanted=$1
    shift
    printf '%s\n' "$@" | grep -qx -- "$wanted"
}
for package in "${program_needs[@]}"; do
    has "$package" "${run[@]}" || fail "run.sh does not ask for $package"
done
for package in "${test_tools[@]}"; do
    ! has "$package" "${run[@]}" || fail "run.sh asks for the test tool $package"
    has "$package" "${test[@]}" || fail "test.sh does not ask for $package"
done
for package in "${run[@]}"; do
    has "$package" "${test[@]}" || fail "test.sh does not ask for $package, which run.sh needs"
done
echo "PASS: run.sh asks for ${#run[@]} packages, test.sh for ${#test[@]}"
