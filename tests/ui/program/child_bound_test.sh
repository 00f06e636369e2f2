#!/usr/bin/env bash
# Kills xvfb_run.sh (as CTest kills a test at its time limit) while the
# command it runs hangs, and expects neither that command nor the X server
# to outlive it.
# Usage: child_bound_test.sh XVFB_RUN
# SPDX-License-Identifier: MIT
set -uo pipefail
xvfb_run=$1
if ! command -v Xvfb >/dev/null; then
    echo "FAIL: Xvfb is not installed (scripts/ensure-packages.sh --tests installs it)"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Gone, or a zombie that only waits to be reaped.
gone() { [[ -z $(ps -o stat= -p "$1" 2>/dev/null | grep -v '^Z') ]]; }

"$xvfb_run" 640x480 -- sh -c "echo \$\$ >'$work/command'; exec sleep 1000" &
runner=$!
for ((i = 0; i < 200; i++)); do
    [[ -s $work/command ]] && break
    sleep 0.05
done
command=$(cat "$work/command" 2>/dev/null)
server=$(pgrep -P "$runner" -x Xvfb)
if [[ -z $command || -z $server ]]; then
    echo "FAIL: the hanging command (${command:-none}) or Xvfb (${server:-none}) did not start"
    kill -9 "$runner" "$command" "$server" 2>/dev/null
    exit 1
fi

kill -9 "$runner"
wait "$runner" 2>/dev/null
for ((i = 0; i < 100; i++)); do
    gone "$command" && gone "$server" && break
    sleep 0.05
done
status=0
for pid in "$command" "$server"; do
    if gone "$pid"; then
        echo "PASS: $(cat /proc/"$pid"/comm 2>/dev/null || echo "process $pid") ended with its killed test"
    else
        echo "FAIL: $(ps -o args= -p "$pid") outlived its killed test"
        kill -9 "$pid"
        status=1
    fi
done
exit $status
