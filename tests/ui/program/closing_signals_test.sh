#!/usr/bin/env bash
# A logout, a shutdown and Ctrl+C (SIGTERM, SIGHUP, SIGINT) close the program
# as its close box does: the start score typed into the settings panel is
# saved and the program ends with exit code 0. A second signal while it
# closes ends it at once, killed by that signal, and nothing is saved.
# Runs under xvfb_run.sh with a window manager; the settings live in a
# folder of the test's own, named by XDG_CONFIG_DIRS.
# Usage: closing_signals_test.sh PROGRAM
# SPDX-License-Identifier: MIT
set -uo pipefail
program=$1
failures=0
work=$(mktemp -d)
pid=

stop_program() {
    if [[ -n $pid ]]; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
    fi
}
trap 'stop_program; rm -rf "$work"' EXIT

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

if [[ -e $(dirname "$program")/Kelvra.ini ]]; then
    echo "FAIL: a Kelvra.ini beside $program would take the settings from the test's folder"
    exit 1
fi
export XDG_CONFIG_DIRS=$work/config
settings=$work/config/Kelvra/Kelvra.ini
mkdir -p "$(dirname "$settings")"

# Starts the program on settings of the defaults, with the three signals at
# their default action whatever this shell ignores (a script's background
# job ignores SIGINT), and waits until its scoring window is the active one.
# Sets pid and window.
start_program() { # NAME
    printf '[Def]\nIndul=501\nKellKiszallo=1\n' >"$settings"
    # Bound to this script: a killed test leaves no program behind.
    setpriv --pdeathsig KILL env --default-signal=HUP,INT,TERM "$program" 2>"$work/$1.err" >/dev/null &
    pid=$!
    window=
    local deadline=$((SECONDS + 30)) id
    while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            if [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) == *"= _NET_WM_WINDOW_TYPE_NORMAL" ]]; then
                window=$id
            fi
        done
        [[ -n $window && $(xdotool getactivewindow 2>/dev/null) == "$window" ]] && return 0
        sleep 0.05
    done
    return 1
}

# The 100 rows under the score panel, where the settings panel shows, as
# raw pixels into FILE.
take_band() { # FILE
    local width
    width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
    import -silent -window "$window" -crop "${width}x100+0+127" +repage -depth 8 "rgb:$1"
}

# Takes the band into FILE until it equals EXPECTED (or, without EXPECTED,
# the take before); gives 1 when that does not happen within ten seconds.
take_until_same() { # FILE [EXPECTED]
    local expected=${2:-$1.before} deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        take_band "$1" || return 1
        cmp -s "$1" "$expected" && return 0
        [[ -z ${2:-} ]] && cp "$1" "$1.before"
        sleep 0.2
    done
    return 1
}

# Types SCORE into the settings panel's start-score box as a user would: F6
# shows the panel, a click puts the caret into the box, Ctrl+A and the digits
# replace its text, F6 hides the panel. The band under the score panel is
# back as it was only once the program has handled every key before it.
type_start_score() { # NAME SCORE
    local band=$work/$1.band
    # The pointer rests on the score panel, where nothing follows it.
    xdotool mousemove --window "$window" 10 60
    take_until_same "$band.hidden" || return 1
    xdotool key F6
    # The box lies at (16, 56) in the panel, under the tool bar (46 high) and
    # the score panel (81 high).
    xdotool mousemove --window "$window" 76 195
    xdotool click 1
    xdotool key ctrl+a
    xdotool type "$2"
    xdotool mousemove --window "$window" 10 60
    xdotool key F6
    take_until_same "$band" "$band.hidden"
}

# Waits up to a minute for the program to end; sets status to its exit code
# (128 + the signal's number when a signal killed it). The shell reaps the
# program as it ends, so that it is gone for kill -0.
wait_for_end() {
    local deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    pid=
}

saved_score() { sed -n 's/^Indul=//p' "$settings" | tr -d '\r'; }

# One signal: the window closes as by its close box and saves.
expect_saved_close() { # SIGNAL SCORE
    local name=$1 score=$2
    if ! start_program "$name"; then
        fail "$name: the window never became active"
        stop_program
        return
    fi
    if ! type_start_score "$name" "$score"; then
        fail "$name: the typed start score was never handled"
        stop_program
        return
    fi
    kill -s "$name" "$pid"
    wait_for_end
    if [[ $status -ne 0 ]]; then
        fail "$name: exit code $status; stderr: $(cat "$work/$name.err")"
    elif [[ $(saved_score) != "$score" ]]; then
        fail "$name: Indul saved as \"$(saved_score)\", not $score"
    else
        echo "PASS $name: exit code 0, Indul=$score saved"
    fi
}

expect_saved_close TERM 701
expect_saved_close HUP 702
expect_saved_close INT 703

# Two signals at once: the program is held stopped while both are sent, so
# that the second comes while the first is being handled.
name=second
if ! start_program "$name" || ! type_start_score "$name" 704; then
    fail "second signal: the program did not get ready"
    stop_program
else
    kill -STOP "$pid"
    kill -HUP "$pid"
    kill -TERM "$pid"
    kill -CONT "$pid"
    wait_for_end
    if [[ $status -ne $((128 + 1)) && $status -ne $((128 + 15)) ]]; then
        fail "second signal: exit code $status, not killed by SIGHUP or SIGTERM"
    elif [[ $(saved_score) != 501 ]]; then
        fail "second signal: Indul saved as \"$(saved_score)\" by a program that was to end at once"
    else
        echo "PASS second signal: killed by it (exit code $status), nothing saved"
    fi
fi

exit $((failures > 0))
