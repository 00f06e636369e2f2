#!/usr/bin/env bash
# Installs what the program and its tests need, checks the format and the
# licence lines, builds the program as a user or a packager would (plain
# CMake, the test packages hidden) and checks its installed tree, runs the
# fuzz targets for a fixed time each, then builds every test under the
# address and undefined-behaviour sanitizers and runs them all. Exits
# non-zero when anything fails.
# SPDX-License-Identifier: MIT
set -uo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh --tests || exit 1

status=0
jobs=$(nproc)

# The machine's own settings folder, which no build or test may touch: its
# entries with their types, modes, owners, sizes and times, and the files'
# contents; or that it is absent.
machine_settings() {
    if [[ -e /etc/xdg/Kelvra || -L /etc/xdg/Kelvra ]]; then
        find /etc/xdg/Kelvra -printf '%p %y %m %U %G %s %T@ %l\n' | sort
        find /etc/xdg/Kelvra -type f -exec sha256sum {} + | sort
    else
        echo "/etc/xdg/Kelvra is absent"
    fi
}
machine_settings_before=$(machine_settings)

echo "== format (clang-format) =="
scripts/check-format.sh || status=1

echo "== licence lines =="
scripts/check-license.sh || status=1

# Without GoogleTest, QtTest, Google Benchmark and libjpeg in sight: the
# program alone must build. Warnings are errors here as in every build of
# this script. Its install, with the program in games as a packager may put
# it, is checked as a package and as a user's.
echo "== plain build (test packages hidden), its RUNPATH and installed tree =="
if cmake --no-warn-unused-cli -S . -B build/plain -DCMAKE_BUILD_TYPE=Release -DKELVRA_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON -DCMAKE_DISABLE_FIND_PACKAGE_JPEG=ON -DCMAKE_INSTALL_BINDIR=games >/dev/null &&
    cmake --build build/plain --parallel "$jobs"; then
    scripts/check-install.sh build/plain || status=1
else
    status=1
fi

echo "== fuzz targets (clang, libFuzzer) =="
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz; then
    ctest --preset fuzz || status=1
else
    status=1
fi

echo "== all tests (sanitizers) =="
if cmake --preset sanitize >/dev/null && cmake --build --preset sanitize; then
    ctest --preset sanitize || status=1
else
    status=1
fi

echo "== the machine's settings folder left as it was =="
machine_settings_after=$(machine_settings)
if [[ $machine_settings_after == "$machine_settings_before" ]]; then
    echo "unchanged: ${machine_settings_before%%$'\n'*}"
else
    echo "FAIL: the run changed /etc/xdg/Kelvra:"
    diff <(echo "$machine_settings_before") <(echo "$machine_settings_after")
    status=1
fi

exit $status
