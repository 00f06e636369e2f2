#!/usr/bin/env bash
# Kills a runner (xvfb_run.sh, weston_run.sh; as CTest kills a test at its
# time limit) while the command it runs hangs, and expects neither that
# command nor the server, nor what the server started, to outlive it.
# Usage: child_bound_test.sh SERVER RUNNER [RUNNER-OPTION...]
#        (child_bound_test.sh Xvfb xvfb_run.sh 640x480)
# SPDX-License-Identifier: MIT
set -uo pipefail
server_name=$1
runner_command=("${@:2}")
if ! command -v "$server_name" >/dev/null; then
    echo "FAIL: $server_name is not installed (scripts/ensure-packages.sh --tests installs it)"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Gone, or a zombie that only waits to be reaped.
gone() { [[ -z $(ps -o stat= -p "$1" 2>/dev/null | grep -v '^Z') ]]; }

# The command talks to the X server first: weston starts its own at the
# first client.
"${runner_command[@]}" -- sh -c "xdpyinfo >/dev/null 2>&1; echo \$\$ >'$work/command'; exec sleep 1000" &
runner=$!
for ((i = 0; i < 200; i++)); do
    [[ -s $work/command ]] && break
    sleep 0.05
done
command=$(cat "$work/command" 2>/dev/null)
server=$(pgrep -P "$runner" -x "$server_name")
if [[ -z $command || -z $server ]]; then
    echo "FAIL: the hanging command (${command:-none}) or $server_name (${server:-none}) did not start"
    kill -9 "$runner" "$command" "$server" 2>/dev/null
    exit 1
fi

# What the server started (weston's shell clients and X server).
started=$(pgrep -P "$server" | tr '\n' ' ')
kill -9 "$runner"
wait "$runner" 2>/dev/null
all_gone() {
    local pid
    for pid in "$command" "$server" $started; do
        gone "$pid" || return 1
    done
}
for ((i = 0; i < 100; i++)); do
    all_gone && break
    sleep 0.05
done
status=0
for pid in "$command" "$server" $started; do
    if gone "$pid"; then
        echo "PASS: $(cat /proc/"$pid"/comm 2>/dev/null || echo "process $pid") ended with its killed test"
    else
        echo "FAIL: $(ps -o args= -p "$pid") outlived its killed test"
        kill -9 "$pid"
        status=1
    fi
done
exit $status
