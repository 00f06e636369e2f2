#!/usr/bin/env bash
# The built program in a Wayland session (run by weston_run.sh): it runs
# through its splash's fade without a line on standard error, and its window
# goes to the X server when weston has one (XWayland) and to Wayland when
# not. QT_QPA_PLATFORM, when the caller sets it, is passed on.
# Usage: weston_run.sh [--xwayland] -- wayland_program_test.sh PROGRAM x11|wayland
# SPDX-License-Identifier: MIT
set -uo pipefail
program=$1
expected=$2
err=$(mktemp)
pid=
stop_program() {
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
    fi
}
trap 'stop_program; rm -f "$err"' EXIT

setpriv --pdeathsig KILL "$program" 2>"$err" >/dev/null &
pid=$!

on_x() { [[ -n ${DISPLAY:-} && -n $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null) ]]; }

# The scoring window on the X server.
if [[ $expected == x11 ]]; then
    for ((i = 0; i < 200; i++)); do
        on_x && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
fi
# Long enough for the splash's wait and fade (about 1.5 s) and a slow start.
sleep 4
status=0
if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program ended"
    status=1
fi
if [[ $expected == x11 ]] && ! on_x; then
    echo "FAIL: no window on the X server $DISPLAY"
    status=1
elif [[ $expected == wayland ]] && on_x; then
    echo "FAIL: a window on the X server $DISPLAY, not on Wayland"
    status=1
fi
if [[ -s $err ]]; then
    echo "FAIL: the program wrote to standard error:"
    cat "$err"
    status=1
fi
[[ $status == 0 ]] && echo "PASS: on $expected, nothing on standard error"
exit $status
