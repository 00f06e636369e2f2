#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Launch to the main window mapped and to its first paint on an X server, and peak memory, against a bare Qt window.

Starts its own Xvfb (1920x1080, 24 bits, no window manager) on a free display,
then runs the program and the bare window of the same size alternately through
map_watch, which times each launch until its main window is mapped (read from
the server's map events) and until the window's first pixels reach the server
(read from the server's DAMAGE events on the window), and reads the process's
VmHWM a moment later. Prints medians, ranges and the ratios, and the time from
the map to the first paint of each run, which the start of the process (its
loading, the server's latency) does not blur. It only prints figures; it never
fails on a time.

Usage: xmapped.py MAP_WATCH PROGRAM BARE [RUNS] [SETTLE_MS]

RUNS defaults to 30. SETTLE_MS (default 300) is how long each process goes on
after its main window is drawn before its peak memory is read, so that what it
does next (the splash) counts as well.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1920, 1080
# The main window is the first one mapped at least this wide; the splash is narrower.
MIN_WIDTH = 1000


def free_display():
    for number in range(90, 200):
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return number
    raise SystemExit("no free X display number")


def start_xvfb():
    number = free_display()
    server = subprocess.Popen(
        ["Xvfb", f":{number}", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-noreset", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = f"/tmp/.X11-unix/X{number}"
    for _ in range(200):
        if os.path.exists(socket):
            return server, f":{number}"
        if server.poll() is not None:
            raise SystemExit("Xvfb did not start")
        time.sleep(0.025)
    server.kill()
    raise SystemExit("Xvfb did not open its socket")


def run_once(watch, command, settle_ms, env):
    result = subprocess.run([watch, str(MIN_WIDTH), str(settle_ms), command], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    fields = dict(item.split("=", 1) for item in result.stdout.split())
    if result.returncode != 0:
        raise SystemExit(f"{command}: no main window mapped ({result.stdout.strip()})")
    paint = float(fields["paint_ms"])
    if paint < 0:
        raise SystemExit(f"{command}: main window mapped but never drawn ({result.stdout.strip()})")
    return float(fields["window_ms"]), paint, int(fields["hwm_kb"]) / 1024.0, fields.get("maps", "")


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    watch, program, bare = (os.path.abspath(path) for path in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 30
    settle_ms = int(sys.argv[5]) if len(sys.argv) > 5 else 300

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as config:
            # The program reads a settings file as it does on a user's machine.
            os.makedirs(os.path.join(config, "Kelvra"))
            with open(os.path.join(config, "Kelvra", "Kelvra.ini"), "w", encoding="ascii") as ini:
                ini.write("[Def]\nIndul=501\nKellKiszallo=1\n")
            env = {key: value for key, value in os.environ.items() if key != "WAYLAND_DISPLAY"}
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_DIRS=config)
            samples = {program: [], bare: []}
            for command in (program, bare):  # warm the file and font caches
                run_once(watch, command, settle_ms, env)
            last_maps = {}
            for run in range(runs):
                # Each goes first every other round, so neither always follows the other.
                order = (program, bare) if run % 2 == 0 else (bare, program)
                for command in order:
                    ms, paint, mb, maps = run_once(watch, command, settle_ms, env)
                    samples[command].append((ms, paint, paint - ms, mb))
                    last_maps[command] = maps
    finally:
        server.terminate()
        server.wait()

    def summary(values):
        return statistics.median(values), min(values), max(values)

    columns = ("launch to mapped (ms)", "launch to first paint (ms)", "mapped to first paint (ms)",
               "peak memory VmHWM (MB)")
    rows = []
    for command in (program, bare):
        rows.append((os.path.basename(command),
                     [summary([sample[index] for sample in samples[command]]) for index in range(len(columns))]))
    print(f"{'process':<14}" + "".join(f"{title:>30}" for title in columns))
    for name, figures in rows:
        print(f"{name:<14}" + "".join(f"{m:>10.1f}  ({lo:6.1f} - {hi:6.1f})  " for m, lo, hi in figures))
    print(f"{'ratio':<14}" + "".join(f"{a[0] / b[0]:>10.2f}{'':>20}" for a, b in zip(rows[0][1], rows[1][1])))
    print(f"(median and range of {runs} runs each, interleaved, on Xvfb {WIDTH}x{HEIGHT}, no window manager, "
          f"memory read {settle_ms} ms after the first paint)")
    for command in (program, bare):
        print(f"windows mapped by {os.path.basename(command)} in its last run (size@ms): {last_maps[command]}")


if __name__ == "__main__":
    main()
