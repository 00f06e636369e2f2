#!/usr/bin/env bash
# Checks a build as a packager and as a user would install it. The built
# program has no empty RUNPATH entry. Installed into a temporary root
# (DESTDIR, prefix /usr) it has no RUNPATH at all, and the tree holds the
# program in its bindir, the licence, the manual page, the desktop entry and
# the AppStream file named by one desktop id, and the icons at the sizes
# their folders name; desktop-file-validate and appstreamcli pass both files.
# Then a user who owns nothing else on the machine installs it with
# --prefix into an empty folder: the install must succeed and write nothing
# outside it (the build's install_manifest.txt aside, which cmake --install
# always writes), put the settings file there, and the installed program,
# started from there on its own X server (Xvfb, openbox) and closed with
# Alt+F4, must load that settings file and save into it with no variable
# naming it. The program's and the manual's folders are the build's
# (CMAKE_INSTALL_BINDIR, CMAKE_INSTALL_MANDIR), read from its installplaces.txt.
# Names every fault and exits non-zero when there is any.
# Usage: scripts/check-install.sh BUILD_DIR
# SPDX-License-Identifier: MIT
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Run inside the X server of the user's install: starts PROGRAM as USER_ID
# with HOME, XDG_RUNTIME_DIR and XDG_CONFIG_DIRS of its own, closes its
# scoring window with Alt+F4 through the window manager, and exits with the
# program's exit status (124 when it did not end).
if [[ ${1:-} == --run-and-close ]]; then
    user_id=$2 program=$3 home=$4 runtime=$5 config_dirs=$6
    as_user=()
    [[ $(id -u) -eq $user_id ]] || as_user=(setpriv --reuid="$user_id" --regid="$user_id" --clear-groups)
    # Bound to this script, as the user and again after the change of user.
    setpriv --pdeathsig KILL "${as_user[@]}" setpriv --pdeathsig KILL env -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
        HOME="$home" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_DIRS="$config_dirs" QT_QPA_PLATFORM=xcb \
        "$program" >/dev/null 2>"$home/program.err" &
    pid=$!
    deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            if [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) == *"= _NET_WM_WINDOW_TYPE_NORMAL" ]]; then
                xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4 2>/dev/null
            fi
        done
        sleep 0.5
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid"
        exit 124
    fi
    wait "$pid"
    exit $?
fi

build=$(cd "$1" && pwd)
root=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-package.XXXXXX")
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# Where the build installs things (src/ui/CMakeLists.txt writes them down):
# the program's and the manual's folders, relative to the prefix or
# absolute, and the configuration folder as the program records it,
# relative to the program's folder or absolute.
place() { sed -n "s/^$1=//p" "$build/facts/installplaces.txt" 2>/dev/null; }
bindir=$(place bindir)
mandir=$(place mandir)
config=$(place config)
[[ -n $bindir && -n $mandir && -n $config ]] || { fail "no bindir, mandir or settings place in $build"; exit 1; }

# The RUNPATH (or old-style RPATH) of an ELF file, empty when it has none.
runpath() { readelf -d "$1" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p'; }

built=$build/src/ui/kelvra
[[ -x $built ]] || { fail "no program at $built"; exit 1; }
path=$(runpath "$built")
# An empty entry (a leading, trailing or doubled colon) is the current folder.
if [[ -n $path && ( ":$path:" == *::* ) ]]; then
    fail "the built program's RUNPATH has empty entries: [$path]"
fi

# As a package: DESTDIR, prefix /usr.
packaged=$root/package
DESTDIR=$packaged cmake --install "$build" --prefix /usr >/dev/null || { fail "cmake --install"; exit 1; }
usr=$packaged/usr
# Where the package holds a folder that the build names relative to the prefix, or absolute.
in_package() { if [[ $1 == /* ]]; then echo "$packaged$1"; else echo "$usr/$1"; fi; }
installed=$(in_package "$bindir")/kelvra
[[ -x $installed ]] || fail "no program in the bindir: ${installed#"$packaged"}"
[[ -x $installed && -n $(runpath "$installed") ]] && fail "the installed program has a RUNPATH: [$(runpath "$installed")]"

grep -q "MIT License" "$usr/share/doc/kelvra/LICENSE" 2>/dev/null || fail "no MIT licence in /usr/share/doc/kelvra/LICENSE"
manual=$(in_package "$mandir")/man1/kelvra.1
grep -q '^\.TH KELVRA 1 ' "$manual" 2>/dev/null || fail "no manual page ${manual#"$packaged"}"

mapfile -t metainfos < <(find "$usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
[[ ${#metainfos[@]} -eq 1 ]] || fail "not one AppStream file in /usr/share/metainfo: ${metainfos[*]:-none}"
metainfo=${metainfos[0]:-}
id=$(basename "$metainfo" .metainfo.xml)
desktop=$usr/share/applications/$id.desktop
if [[ -n $metainfo ]]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "$(basename "$metainfo") does not hold the id $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "$(basename "$metainfo") does not launch $id.desktop"
    [[ -f $desktop ]] || fail "no desktop entry /usr/share/applications/$id.desktop"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $(basename "$metainfo")"
fi
if [[ -f $desktop ]]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate $(basename "$desktop")"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
fi

sizes=()
for file in "$usr"/share/icons/hicolor/*/apps/"${icon:-kelvra}".png; do
    [[ -f $file ]] || continue
    folder=$(basename "$(dirname "$(dirname "$file")")")
    actual=$(identify -format '%wx%h' "$file")
    [[ $actual == "$folder" ]] || fail "${file#"$usr"} is $actual"
    sizes+=("$folder")
done
for wanted in 16x16 32x32 48x48 128x128 256x256; do
    printf '%s\n' "${sizes[@]}" | grep -qx "$wanted" || fail "no $wanted icon in the hicolor theme"
done
[[ $status -eq 0 ]] && echo "Installed tree of $id checked: no RUNPATH, licence, manual, entry, AppStream file, icons ${sizes[*]}."

# As a user: --prefix into an empty folder.
if [[ $config == /* ]]; then
    echo "The settings folder is fixed at $config/Kelvra, outside any prefix: no install as a user."
    exit $status
fi
# As root: a user and group id that no account, group or file of the
# machine has, so that whatever it writes is its own. Otherwise the caller,
# an ordinary user already.
as_user=()
user_id=$(id -u)
if [[ $user_id -eq 0 ]]; then
    user_id=
    for candidate in $(seq 61000 61999); do
        if ! getent passwd "$candidate" >/dev/null && ! getent group "$candidate" >/dev/null &&
            [[ -z $(find /tmp /var/tmp /dev/shm -xdev -uid "$candidate" -print -quit 2>/dev/null) ]]; then
            user_id=$candidate
            break
        fi
    done
    [[ -n $user_id ]] || { fail "no free user id"; exit 1; }
    as_user=(setpriv --reuid="$user_id" --regid="$user_id" --clear-groups)
fi
prefix=$root/prefix
home=$root/home
mkdir "$prefix" "$home" "$home/runtime" "$root/no-settings-here"
chmod 700 "$home/runtime"
# cmake --install writes the list of what it installed into the build folder.
manifest=$build/install_manifest.txt
manifest_owner=$(stat -c %u:%g "$build")
touch "$manifest"
if [[ ${#as_user[@]} -gt 0 ]]; then
    chown -R "$user_id:$user_id" "$prefix" "$home"
    chown "$user_id:$user_id" "$manifest"
fi
marker=$root/marker
touch "$marker"
sleep 1
setpriv --pdeathsig KILL "${as_user[@]}" env HOME="$home" cmake --install "$build" --prefix "$prefix" \
    >"$root/user-install.log" 2>&1 || fail "cmake --install --prefix as a user: $(cat "$root/user-install.log")"
[[ ${#as_user[@]} -eq 0 ]] || chown "$manifest_owner" "$manifest"

user_program=$prefix/$bindir/kelvra
user_settings=$(realpath -m "$prefix/$bindir/$config/Kelvra/Kelvra.ini")
[[ -x $user_program ]] || fail "no program at ${user_program#"$root"}"
if [[ -f $user_settings ]]; then
    [[ $(stat -c %a "$user_settings") == 666 ]] || fail "${user_settings#"$root"} has mode $(stat -c %a "$user_settings"), not 666"
    # Settings that are not the defaults, on a file dated long ago: the
    # program must keep them and write the file when its window closes.
    printf '[Def]\nIndul=301\nKellKiszallo=0\n' >"$user_settings"
    touch -d '2001-01-01 00:00' "$user_settings"
    "$here/../tests/ui/program/xvfb_run.sh" 1024x768 --wm -- \
        "$here/check-install.sh" --run-and-close "$user_id" "$user_program" "$home" "$home/runtime" "$root/no-settings-here"
    ended=$?
    [[ $ended -eq 0 ]] || fail "the installed program ended with $ended: $(cat "$home/program.err" 2>/dev/null)"
    if [[ $(stat -c %Y "$user_settings") -lt $(stat -c %Y "$marker") ]]; then
        fail "the installed program did not save into ${user_settings#"$root"}"
    elif ! grep -qx 'Indul=301' "$user_settings" || ! grep -qx 'KellKiszallo=0' "$user_settings"; then
        fail "the installed program did not load ${user_settings#"$root"}: $(cat "$user_settings")"
    else
        echo "The installed program loaded and saved ${user_settings#"$root"}."
    fi
else
    fail "no settings file at ${user_settings#"$root"}: $(cd "$prefix" && find . -name Kelvra.ini)"
fi

# Nothing written outside the prefix: the user owns nothing new in the
# folders everybody may write, and changed no file that everybody may write.
outside=$(find /tmp /var/tmp /dev/shm /run -xdev -uid "$user_id" -newer "$marker" 2>/dev/null | grep -v "^$root/")
[[ -z $outside ]] || fail "the user's install wrote outside its prefix: $outside"
changed=$(find /etc /usr /opt /var /srv /root /home -xdev -path /var/tmp -prune -o \
    -type f -perm -0002 -newer "$marker" -print 2>/dev/null)
[[ -z $changed ]] || fail "the user's install changed files outside its prefix: $changed"
[[ $status -eq 0 ]] && echo "Installed as user $user_id into ${prefix}: nothing outside it, the settings found there."
exit $status
