#!/usr/bin/env bash
# Installs the Debian packages that the program, or the program and its tests,
# need, when any is missing. As root it installs them; otherwise it prints the
# one command to run.
# Usage: scripts/ensure-packages.sh --program [extra-package ...]   (run.sh)
#        scripts/ensure-packages.sh --tests [extra-package ...]     (test.sh)
#        scripts/ensure-packages.sh --only package ...
# SPDX-License-Identifier: MIT
set -euo pipefail

# What building and running the program needs: compiler, build tools, Qt,
# the fonts that stand in for the described ones, Qt's own translations.
program=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libfontconfig-dev libxcb1-dev
    qt6-translations-l10n
    fonts-dejavu-core fonts-liberation2 fonts-lato
)
# What the tests, the fuzzers, the benchmarks and the picture generator need
# on top of that.
tests=(
    make git clang libclang-rt-14-dev clang-format
    libgtest-dev libbenchmark-dev libjpeg-dev
    # the program on a real X server: tests, start-up benchmark (its first
    # paint seen through the server's DAMAGE extension), screenshot
    xvfb xauth openbox xdotool x11-utils imagemagick util-linux libxcb-damage0-dev
    # the program in a Wayland session: weston's compositor, its X server,
    # Qt's Wayland platform
    weston xwayland qt6-wayland
    # the installed tree's desktop entry and AppStream metadata, the manual
    # page as man and lintian read it
    desktop-file-utils appstream groff-base man-db lintian
    # access-control lists for the settings writer's rights tests (setfacl)
    acl
)

case "${1:-}" in
--program) packages=("${program[@]}" "${@:2}") ;;
--tests) packages=("${program[@]}" "${tests[@]}" "${@:2}") ;;
--only) packages=("${@:2}") ;;
*)
    echo "Usage: $0 --program|--tests [extra-package ...] | --only package ..." >&2
    exit 2
    ;;
esac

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
