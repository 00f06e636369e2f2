#!/usr/bin/env bash
# Runs a command in a Wayland session of its own: weston on a private socket,
# in a fresh runtime folder, with XWayland as well when asked (DISPLAY then
# names its X server; without it DISPLAY is unset). Weston's headless
# compositor has no seat, so no window is ever activated; with --x11-backend
# weston runs as a window on the X server in DISPLAY instead (xvfb_run.sh
# starts one) and takes its keyboard, so a new window gets the keyboard as on
# a desktop. QT_QPA_PLATFORM is unset, as in a desktop session; the command may
# set it itself. Fails with the reason when weston is not installed: these
# tests never skip. Everything it starts is killed when it dies, however it
# dies (CTest kills it at the test's time limit).
# Usage: weston_run.sh [--x11-backend] [--xwayland] -- COMMAND...
# SPDX-License-Identifier: MIT
set -uo pipefail
backend=headless-backend.so
if [[ ${1:-} == --x11-backend ]]; then
    backend=x11-backend.so
    shift
fi
xwayland=no
if [[ ${1:-} == --xwayland ]]; then
    xwayland=yes
    shift
fi
[[ ${1:-} == -- ]] && shift

if ! command -v weston >/dev/null; then
    echo "FAIL: weston is not installed (scripts/ensure-packages.sh --tests installs it)"
    exit 1
fi
if [[ $xwayland == yes ]] && ! command -v Xwayland >/dev/null; then
    echo "FAIL: Xwayland is not installed (scripts/ensure-packages.sh --tests installs it)"
    exit 1
fi

runtime=$(mktemp -d)
chmod 0700 "$runtime"
log=$(mktemp)
trap 'rm -rf "$runtime" "$log"' EXIT
export XDG_RUNTIME_DIR=$runtime
socket=wayland-test
options=(--backend="$backend" --use-pixman --socket="$socket" --idle-time=0)
if [[ $xwayland == yes ]]; then
    options+=(--xwayland)
    # Weston's X server listens in the shared socket folder, which only an
    # X server started before may have made.
    if [[ ! -d /tmp/.X11-unix ]]; then
        mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
    fi
fi
setpriv --pdeathsig KILL weston "${options[@]}" >"$log" 2>&1 &
compositor=$!

# Weston takes a free X display itself and says which once it listens; the
# X server starts at its first client.
display=
for ((i = 0; i < 200; i++)); do
    if [[ -S $runtime/$socket ]]; then
        if [[ $xwayland == no ]]; then
            break
        fi
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
        [[ -n $display ]] && break
    fi
    kill -0 $compositor 2>/dev/null || break
    sleep 0.05
done
if [[ ! -S $runtime/$socket || ($xwayland == yes && -z $display) ]]; then
    echo "FAIL: weston did not start"
    cat "$log"
    kill $compositor 2>/dev/null
    exit 1
fi

export WAYLAND_DISPLAY=$socket
export XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
if [[ $xwayland == yes ]]; then
    export DISPLAY=$display
else
    unset DISPLAY
fi

setpriv --pdeathsig KILL "$@"
status=$?
kill $compositor 2>/dev/null
wait 2>/dev/null
exit $status
