#!/usr/bin/env bash
# Runs a command on a private X server: Xvfb on a free display, kept alive
# between clients (-noreset), with openbox as window manager when asked.
# Exits 77 (CTest's skip code) with the reason when Xvfb is not installed.
# Usage: xvfb_run.sh WIDTHxHEIGHT [--wm] -- COMMAND...
set -uo pipefail
size=$1
shift
window_manager=no
if [[ ${1:-} == --wm ]]; then
    window_manager=yes
    shift
fi
[[ ${1:-} == -- ]] && shift

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed (scripts/ensure-packages.sh installs it)"
    exit 77
fi

# A display is free when neither its socket nor its lock file exists; the
# lock taken by Xvfb itself settles a race with another test.
server=
for ((n = 100; n < 300; n++)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -noreset -nolisten tcp -dpi 96 >/dev/null 2>&1 &
    server=$!
    for ((i = 0; i < 100; i++)); do
        [[ -e /tmp/.X11-unix/X$n ]] && break
        kill -0 $server 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 $server 2>/dev/null && [[ -e /tmp/.X11-unix/X$n ]]; then
        display=":$n"
        break
    fi
    server=
done
if [[ -z $server ]]; then
    echo "FAIL: no free display for Xvfb"
    exit 1
fi
export DISPLAY=$display
export QT_QPA_PLATFORM=xcb

wm=
if [[ $window_manager == yes ]]; then
    openbox >/dev/null 2>&1 &
    wm=$!
    # openbox owns the selection of screen 0 once it manages windows.
    for ((i = 0; i < 100; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
fi

"$@"
status=$?
[[ -n $wm ]] && kill $wm 2>/dev/null
kill $server 2>/dev/null
wait 2>/dev/null
exit $status
