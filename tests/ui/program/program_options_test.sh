#!/usr/bin/env bash
# The program reads no command line: Qt's own options change nothing on the
# X server (-reverse leaves the layout unmirrored, -qwindowtitle the title
# "Kelvra", -style the look, -platform the window on the server), while Qt's
# environment variables still act (QT_SCALE_FACTOR scales the windows,
# QT_QPA_PLATFORM=offscreen keeps them off the server).
# Runs under xvfb_run.sh with a window manager; on a failure it leaves the
# pictures it compared in the current folder.
# Usage: program_options_test.sh PROGRAM
# SPDX-License-Identifier: MIT
set -uo pipefail
program=$1
failures=0
work=$(mktemp -d)
pid=

stop_program() {
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
    fi
}
trap 'stop_program; rm -rf "$work"' EXIT
# A settings folder of the test's own, which the folder rule takes before any
# of the machine's: the program loads the defaults and saves there.
mkdir -p "$work/config/Kelvra"
export XDG_CONFIG_DIRS=$work/config

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# start_program NAME [VARIABLE=VALUE...] -- [ARGUMENT...]; its standard
# error goes to $work/NAME.err.
start_program() {
    local name=$1
    shift
    local variables=()
    while [[ $1 != -- ]]; do
        variables+=("$1")
        shift
    done
    shift
    : >"$work/$name.err"
    # Bound to this script: a killed test leaves no program behind.
    setpriv --pdeathsig KILL env "${variables[@]}" "$program" "$@" 2>"$work/$name.err" >/dev/null &
    pid=$!
}

# Watches the program's visible windows for up to SECONDS while it runs,
# until the scoring window (of type NORMAL only) is mapped and, when asked
# for, the splash (marked SPLASH first) too, which lives for a second or two
# only. Sets main_window to the scoring window and splash_size to the
# splash's size, each empty when it never came.
find_windows() { # SECONDS [splash]
    local deadline=$((SECONDS + $1)) want_splash=${2:-} id type
    main_window=
    splash_size=
    while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)
            if [[ -z $main_window && $type == *"(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL" ]]; then
                main_window=$id
            elif [[ -z $splash_size && $type == *"(ATOM) = _NET_WM_WINDOW_TYPE_SPLASH"* ]]; then
                splash_size=$(size_of "$id")
            fi
        done
        [[ -n $main_window && (-z $want_splash || -n $splash_size) ]] && return
        sleep 0.05
    done
}

title_of() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

size_of() { xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# The tool bar and the score panel, the top 127 rows of the client area, as
# raw pixels into FILE, with the middle where the visit box's caret blinks
# (and the "OK" button under it) blacked out.
take_bands() { # WINDOW FILE
    local width half
    width=$(size_of "$1")
    width=${width%x*}
    half=$((width / 2))
    echo "${width}x127" >"$2.size"
    import -silent -window "$1" -crop "${width}x127+0+0" +repage miff:- |
        convert - -fill black -draw "rectangle $((half - 62)),0 $((half + 62)),126" -depth 8 "rgb:$2"
}

# Takes the bands into FILE until they equal those in EXPECTED (or, without
# EXPECTED, the take before) once the window is the active one. Gives 1 when
# that does not happen within ten seconds.
take_until_same() { # WINDOW FILE [EXPECTED]
    local expected=${3:-$2.before} deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && break
        sleep 0.05
    done
    while ((SECONDS < deadline)); do
        take_bands "$1" "$2" || return 1
        cmp -s "$2" "$expected" && return 0
        [[ -z ${3:-} ]] && cp "$2" "$2.before"
        sleep 0.2
    done
    return 1
}

# Leaves a take as a picture in the current folder, to look at.
keep_picture() { # FILE NAME
    convert -size "$(cat "$1.size")" -depth 8 "rgb:$1" "PNG24:program-options-$2.png"
}

# The program as started without arguments: its title, bands and splash.
start_program plain --
find_windows 30 splash
if [[ -z $main_window ]]; then
    fail "plain start: no window on the X server"
    exit 1
fi
[[ $splash_size == 600x400 ]] || fail "plain start: a splash of size \"$splash_size\""
plain_title=$(title_of "$main_window")
[[ $plain_title == Kelvra ]] || fail "plain start: the title \"$plain_title\""
take_until_same "$main_window" "$work/plain" || fail "plain start: the window never settled"
stop_program

# An option's run: the window comes, titled "Kelvra", with the tool bar and
# the score panel of the plain start. NAME ARGUMENT...
expect_ignored() {
    local name=$1 title
    shift
    start_program "$name" -- "$@"
    find_windows 30
    if [[ -z $main_window ]]; then
        fail "$name: no window on the X server"
    else
        title=$(title_of "$main_window")
        if [[ $title != Kelvra ]]; then
            fail "$name: the title \"$title\""
        elif ! take_until_same "$main_window" "$work/$name" "$work/plain"; then
            fail "$name: the tool bar and the score panel differ from the plain start's"
            keep_picture "$work/plain" plain
            keep_picture "$work/$name" "$name"
        else
            echo "PASS $name: the title \"$title\", the tool bar and the score panel as without it"
        fi
    fi
    stop_program
}

expect_ignored reverse -reverse
expect_ignored qwindowtitle -qwindowtitle X
expect_ignored style -style windows
expect_ignored platform -platform offscreen

# QT_SCALE_FACTOR=2: the splash takes twice its size on the server.
start_program scale QT_SCALE_FACTOR=2 --
find_windows 30 splash
if [[ $splash_size == 1200x800 ]]; then
    echo "PASS QT_SCALE_FACTOR=2: a splash of 1200x800"
else
    fail "QT_SCALE_FACTOR=2: a splash of size \"$splash_size\""
fi
stop_program

# QT_QPA_PLATFORM=offscreen: the windows are shown, though not on the server;
# that platform says on standard error that it cannot fade the splash.
start_program offscreen QT_QPA_PLATFORM=offscreen --
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
    grep -q "This plugin does not support" "$work/offscreen.err" && break
    sleep 0.05
done
if ! grep -q "This plugin does not support" "$work/offscreen.err"; then
    fail "QT_QPA_PLATFORM=offscreen: the window was not shown offscreen"
elif [[ -n $(xdotool search --pid "$pid" 2>/dev/null) ]]; then
    fail "QT_QPA_PLATFORM=offscreen: a window on the X server"
else
    echo "PASS QT_QPA_PLATFORM=offscreen: the window is shown off the server"
fi
stop_program

exit $((failures > 0))
