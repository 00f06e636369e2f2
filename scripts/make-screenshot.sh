#!/usr/bin/env bash
# Redraws docs/kelvra.png from a built program: starts it on a private Xvfb
# (1280x800, openbox for the frame) with the default settings, waits for the
# splash to fade, types a few visits and a refused 200 as a user would, and
# saves the screen as a PNG.
# Usage: scripts/make-screenshot.sh [PROGRAM [PNG]]
#        (defaults: build/release/src/ui/kelvra, which ./run.sh builds, and docs/kelvra.png)
# SPDX-License-Identifier: MIT
set -uo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/src/ui/kelvra}")
output=${2:-docs/kelvra.png}
[[ -x $program ]] || { echo "No program at $program: build it first (./run.sh or cmake --build --preset release)."; exit 1; }
for tool in Xvfb openbox xdotool xprop import; do
    command -v $tool >/dev/null || { echo "$tool is missing: scripts/ensure-packages.sh --tests installs it."; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-shot.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The program runs from a folder of its own with a settings file of the
# defaults beside it, so the picture never shows anybody's own settings.
cp "$program" "$work/kelvra"
cp resources/Kelvra.ini "$work/Kelvra.ini"
mkdir -m 700 "$work/runtime"

# Xvfb chooses a free display itself and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1280x800x24 -noreset -nolisten tcp -dpi 96 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for ((i = 0; i < 200; i++)); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
[[ -s $work/display ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
openbox >/dev/null 2>&1 &
pids+=($!)
for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done

QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime LANG=hu_HU.UTF-8 "$work/kelvra" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kelvra$' | head -n 1)
[[ -n $window ]] || { echo "The window did not show:"; cat "$work/program.log"; exit 1; }
# The splash waits a second, then fades out.
sleep 3

# Visits in turn, player 1 opening; the last one, over 180, is refused.
for visit in 60 100 45 140 180 26 81 60 100 200; do
    xdotool type --delay 40 "$visit"
    xdotool key Return
    sleep 0.2
done
sleep 0.5
import -window root "PNG24:$output" || exit 1
echo "Saved $output ($(identify -format '%wx%h' "$output"))."
