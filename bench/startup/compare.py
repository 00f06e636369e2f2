#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times whole processes from start to first paint and reads their peak memory.

Runs the program and the bare Qt window alternately, so that both see the same
machine load, and prints the medians and their ratios. It only prints figures;
it never fails on a time.

Usage: compare.py PROGRAM BARE [RUNS]
"""
import os
import resource
import statistics
import subprocess
import sys
import time


def run_once(command, env):
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        # Qt's offscreen platform warns on every start; keep the table readable.
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 2)
        os.execve(command, [command], env)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command} exited with {os.waitstatus_to_exitcode(status)}")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    program, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    samples = {program: [], bare: []}
    for command in (program, bare):  # warm the file cache
        run_once(command, env)
    for _ in range(runs):
        for command in (program, bare):
            samples[command].append(run_once(command, env))
    rows = []
    for command in (program, bare):
        times = [t for t, _ in samples[command]]
        memory = [m for _, m in samples[command]]
        rows.append((os.path.basename(command), statistics.median(times), statistics.median(memory)))
    print(f"{'process':<24}{'start to first paint (ms)':>28}{'peak memory (MB)':>20}")
    for name, ms, mb in rows:
        print(f"{name:<24}{ms:>28.1f}{mb:>20.1f}")
    print(f"{'ratio':<24}{rows[0][1] / rows[1][1]:>28.2f}{rows[0][2] / rows[1][2]:>20.2f}")
    print(f"(median of {runs} runs each, platform {env['QT_QPA_PLATFORM']})")


if __name__ == "__main__":
    main()
