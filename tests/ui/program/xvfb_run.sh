#!/usr/bin/env bash
# Runs a command on a private X server: Xvfb on a free display, kept alive
# between clients (-noreset), with openbox as window manager when asked.
# Fails with the reason when Xvfb is not installed: these tests never skip.
# Everything it starts is killed when it dies, however it dies (CTest kills
# it at the test's time limit): a hung test leaves no server or program behind.
# Usage: xvfb_run.sh WIDTHxHEIGHT [--wm] -- COMMAND...
# SPDX-License-Identifier: MIT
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
    echo "FAIL: Xvfb is not installed (scripts/ensure-packages.sh --tests installs it)"
    exit 1
fi

# Xvfb chooses a free display itself (-displayfd) and writes its number
# once it listens: no race with another test starting its own server.
numberfile=$(mktemp)
trap 'rm -f "$numberfile"' EXIT
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp -dpi 96 3>"$numberfile" >/dev/null 2>&1 &
server=$!
display=
for ((i = 0; i < 200; i++)); do
    if [[ -s $numberfile ]]; then
        display=":$(head -n 1 "$numberfile")"
        break
    fi
    kill -0 $server 2>/dev/null || break
    sleep 0.05
done
if [[ -z $display ]]; then
    echo "FAIL: Xvfb did not start"
    kill $server 2>/dev/null
    exit 1
fi
export DISPLAY=$display
export QT_QPA_PLATFORM=xcb

wm=
if [[ $window_manager == yes ]]; then
    setpriv --pdeathsig KILL openbox >/dev/null 2>&1 &
    wm=$!
    # openbox owns the selection of screen 0 once it manages windows.
    for ((i = 0; i < 100; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
fi

setpriv --pdeathsig KILL "$@"
status=$?
[[ -n $wm ]] && kill $wm 2>/dev/null
kill $server 2>/dev/null
wait 2>/dev/null
exit $status
