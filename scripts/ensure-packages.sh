#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is
# missing. As root it installs them; otherwise it prints the one command to run.
# Usage: scripts/ensure-packages.sh [extra-package ...]
#        scripts/ensure-packages.sh --only package ...
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libxcb1-dev pkg-config
    fonts-dejavu-core fonts-liberation2 fonts-lato
    # the program on a real X server: tests and the start-up benchmark
    xvfb xauth openbox xdotool x11-utils imagemagick util-linux libxcb-damage0-dev
    "$@"
)
# --only PACKAGE...: just these (the Windows cross build needs no Qt).
[[ "${1:-}" == --only ]] && packages=("${@:2}")

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
