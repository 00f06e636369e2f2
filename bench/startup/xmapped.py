#!/usr/bin/env python3
"""Launch to the main window mapped on an X server, and peak memory, against a bare Qt window.

Starts its own Xvfb (1920x1080, 24 bits, no window manager) on a free display,
then runs the program and the bare window of the same size alternately through
map_watch, which times each launch until its main window is mapped (read from
the server's map events) and reads the process's VmHWM a moment later. Prints
medians, ranges and the two ratios. It only prints figures; it never fails on a
time.

Usage: xmapped.py MAP_WATCH PROGRAM BARE [RUNS] [SETTLE_MS]

RUNS defaults to 30. SETTLE_MS (default 300) is how long each process goes on
after its main window is mapped before its peak memory is read, so that what it
does on its first turns of the event loop (the splash) counts as well.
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
    return float(fields["window_ms"]), int(fields["hwm_kb"]) / 1024.0, fields.get("maps", "")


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
                    ms, mb, maps = run_once(watch, command, settle_ms, env)
                    samples[command].append((ms, mb))
                    last_maps[command] = maps
    finally:
        server.terminate()
        server.wait()

    def summary(values):
        return statistics.median(values), min(values), max(values)

    rows = []
    for command in (program, bare):
        times = summary([ms for ms, _ in samples[command]])
        memory = summary([mb for _, mb in samples[command]])
        rows.append((os.path.basename(command), times, memory))
    print(f"{'process':<14}{'launch to mapped (ms)':>30}{'peak memory VmHWM (MB)':>30}")
    for name, (t, t_lo, t_hi), (m, m_lo, m_hi) in rows:
        print(f"{name:<14}{t:>10.1f}  ({t_lo:6.1f} - {t_hi:6.1f}){m:>12.1f}  ({m_lo:5.1f} - {m_hi:5.1f})")
    print(f"{'ratio':<14}{rows[0][1][0] / rows[1][1][0]:>10.2f}{'':>18}{rows[0][2][0] / rows[1][2][0]:>12.2f}")
    print(f"(median and range of {runs} runs each on Xvfb {WIDTH}x{HEIGHT}, no window manager, "
          f"memory read {settle_ms} ms after the map)")
    for command in (program, bare):
        print(f"windows mapped by {os.path.basename(command)} in its last run (size@ms): {last_maps[command]}")


if __name__ == "__main__":
    main()
