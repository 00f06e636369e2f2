#!/usr/bin/env bash
# Installs what the build needs, builds every test under the address and
# undefined-behaviour sanitizers, runs the fuzz targets for a fixed time each,
# then runs all tests. Exits non-zero when anything fails.
set -uo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh --tests || exit 1

status=0

echo "== format (clang-format) =="
scripts/check-format.sh || status=1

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

exit $status
