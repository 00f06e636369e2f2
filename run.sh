#!/usr/bin/env bash
# Installs what the build needs, builds the release program and starts it.
# SPDX-License-Identifier: MIT
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh --program
cmake --preset release >/dev/null
cmake --build --preset release

program=build/release/src/ui/kelvra
# A settings file beside the program is the one it uses: made once with the
# defaults, it keeps the settings from one run to the next.
settings=build/release/src/ui/Kelvra.ini
[[ -e "$settings" ]] || cp resources/Kelvra.ini "$settings"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); built $program."
    exit 1
fi
exec "$program"
