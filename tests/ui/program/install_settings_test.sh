#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR, prefix /stage) and
# checks the shared settings folder: made by the install where the build
# records it, the defaults in it, the file writable by every user and the
# folder by its owner only; the program in its bindir. Then an ordinary user
# (nobody, when this runs as root) starts the saver from the program's
# installed folder: it must find the settings folder, load it and save into
# it. Where the build records the folder relative to the program, the saver
# finds it through that alone (XDG_CONFIG_DIRS names a folder without
# Kelvra); where it is absolute (as for the prefix /usr), through
# XDG_CONFIG_DIRS, as the staged copy is not where the build records it.
# Usage: install_settings_test.sh BUILD_DIR SAVER BINDIR CONFIG_FOLDER
#   BINDIR: CMAKE_INSTALL_BINDIR; CONFIG_FOLDER: the configuration folder as
#   the build records it for the program.
# SPDX-License-Identifier: MIT
set -uo pipefail
build=$1
saver=$2
bindir=$3
config=$4
root=$(mktemp -d /tmp/kelvra-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
fail() { echo "FAIL: $*"; exit 1; }
# What this script starts dies with it; the saver is killed after two minutes.
# A change of user clears the death signal, so it is armed again after one.
bound=(setpriv --pdeathsig KILL)

DESTDIR=$root "${bound[@]}" cmake --install "$build" --prefix /stage >/dev/null || fail "cmake --install"
# Where the install put what the build names relative to the prefix, or absolute.
staged() { if [[ $1 == /* ]]; then echo "$root$1"; else echo "$root/stage/$1"; fi; }
programs=$(staged "$bindir")
[[ -x $programs/kelvra ]] || fail "no program at ${programs#"$root"}/kelvra"
if [[ $config == /* ]]; then
    folder=$root$config/Kelvra
    xdg=$root$config
else
    folder=$(realpath -m "$programs/$config/Kelvra")
    xdg=$root/no-settings-here
    mkdir "$xdg"
fi
[[ -d $folder ]] || fail "no settings folder at ${folder#"$root"}: $(cd "$root" && find . -name Kelvra)"
file=$folder/Kelvra.ini
[[ -f $file ]] || fail "no Kelvra.ini in $folder"
echo "installed: ${folder#"$root"}, the program in ${programs#"$root"}"
[[ $(stat -c %a "$folder") == 755 ]] || fail "folder mode $(stat -c %a "$folder"), not 755"
[[ $(stat -c %a "$file") == 666 ]] || fail "file mode $(stat -c %a "$file"), not 666"
grep -qx 'Indul=501' "$file" && grep -qx 'KellKiszallo=1' "$file" || fail "not the defaults: $(cat "$file")"

# The saver as the installed program: in its folder, no Kelvra.ini beside it.
cp "$saver" "$programs/"
runtime=$root/runtime
mkdir -m 700 "$runtime"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody "$runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
"${bound[@]}" timeout 120 "${as_user[@]}" "${bound[@]}" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_DIRS="$xdg" KELVRA_EXPECTED_SETTINGS_FOLDER="$folder" \
    "$programs/$(basename "$saver")" || fail "the saver as $("${as_user[@]}" id -un)"
grep -qx 'Indul=301' "$file" && grep -qx 'KellKiszallo=0' "$file" || fail "not saved: $(cat "$file")"
# Written in place: the folder holds the one file, still 0666.
[[ $(stat -c %a "$file") == 666 ]] || fail "file mode after the save $(stat -c %a "$file"), not 666"
[[ $(find "$folder" -mindepth 1 | wc -l) -eq 1 ]] || fail "more than the file in the folder: $(ls -A "$folder")"
echo "PASS: saved as $("${as_user[@]}" id -un) into ${file#"$root"}"
