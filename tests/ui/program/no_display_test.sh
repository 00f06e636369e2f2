#!/usr/bin/env bash
# Starts the program without a display it can reach (DISPLAY unset, then a
# display where no server runs) or with a platform that no installed Qt
# plugin provides, and expects one line on stderr and exit code 1 (Qt itself
# would abort, with a core dump).
# Usage: no_display_test.sh PROGRAM
# SPDX-License-Identifier: MIT
set -uo pipefail
program=$1
# The program dies with this script, and is killed after a minute.
bound=(setpriv --pdeathsig KILL)
failures=0
# A settings folder of the test's own, which the folder rule takes before any
# of the machine's, should the program ever get as far as its settings.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir "$config/Kelvra"
export XDG_CONFIG_DIRS=$config

free_display() {
    local n
    for ((n = 200; n < 400; n++)); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { echo ":$n"; return; }
    done
    echo ":399"
}

expect_clean_failure() { # NAME EXPECTED-TEXT COMMAND...
    local name=$1 expected=$2
    shift 2
    local err status lines
    err=$(mktemp)
    "${bound[@]}" timeout 60 "${bound[@]}" "$@" 2>"$err" >/dev/null
    status=$?
    lines=$(wc -l <"$err")
    if [[ $status -ne 1 || $lines -ne 1 ]] || ! grep -q "^kelvra: .*$expected" "$err"; then
        echo "FAIL $name: exit code $status, $lines stderr lines:"
        cat "$err"
        failures=$((failures + 1))
    else
        echo "PASS $name: exit 1, stderr: $(cat "$err")"
    fi
    rm -f "$err"
}

# Not a Wayland session, whatever session runs the tests: Qt's choice is X11.
not_wayland=(-u XDG_SESSION_TYPE -u WAYLAND_DISPLAY)
dead=$(free_display)
expect_clean_failure "DISPLAY unset" "DISPLAY is not set" \
    env "${not_wayland[@]}" -u DISPLAY -u QT_QPA_PLATFORM "$program"
expect_clean_failure "no server on $dead" "cannot connect to the display \"$dead\"" \
    env "${not_wayland[@]}" -u QT_QPA_PLATFORM DISPLAY="$dead" "$program"
expect_clean_failure "xcb asked for, DISPLAY unset" "DISPLAY is not set" \
    env -u DISPLAY QT_QPA_PLATFORM=xcb "$program"
bogus="Qt's platform plugin \"bogus\" is not installed"
expect_clean_failure "a platform no plugin provides" "$bogus\$" \
    env QT_QPA_PLATFORM=bogus "$program"
expect_clean_failure "one with options, then X11 without a display" "$bogus; DISPLAY is not set\$" \
    env -u DISPLAY "QT_QPA_PLATFORM=Bogus:size=800x600;xcb" "$program"
# A plugin folder of the user's own is searched too, and holds no such plugin.
expect_clean_failure "QT_QPA_PLATFORM_PLUGIN_PATH without it" "$bogus\$" \
    env QT_QPA_PLATFORM=bogus QT_QPA_PLATFORM_PLUGIN_PATH=/nonexistent "$program"
exit $((failures > 0))
