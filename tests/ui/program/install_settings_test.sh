#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and checks the shared
# settings folder: made by the install, the defaults in it, the file writable
# by every user and the folder by its owner only; then an ordinary user (nobody, when this runs as root) finds it
# through XDG_CONFIG_DIRS, loads it and saves into it.
# Usage: install_settings_test.sh BUILD_DIR SAVER
# SPDX-License-Identifier: MIT
set -uo pipefail
build=$1
saver=$2
root=$(mktemp -d /tmp/kelvra-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
fail() { echo "FAIL: $*"; exit 1; }
# What this script starts dies with it; the saver is killed after two minutes.
# A change of user clears the death signal, so it is armed again after one.
bound=(setpriv --pdeathsig KILL)

DESTDIR=$root "${bound[@]}" cmake --install "$build" >/dev/null || fail "cmake --install"
folder=$(find "$root" -type d -path '*/xdg/Kelvra' | head -n 1)
[[ -n $folder ]] || fail "no xdg/Kelvra folder under the install root"
file=$folder/Kelvra.ini
[[ -f $file ]] || fail "no Kelvra.ini in $folder"
echo "installed: ${folder#"$root"}"
[[ $(stat -c %a "$folder") == 755 ]] || fail "folder mode $(stat -c %a "$folder"), not 755"
[[ $(stat -c %a "$file") == 666 ]] || fail "file mode $(stat -c %a "$file"), not 666"
grep -qx 'Indul=501' "$file" && grep -qx 'KellKiszallo=1' "$file" || fail "not the defaults: $(cat "$file")"
[[ -x $(find "$root" -type f -name kelvra -path '*/bin/*' | head -n 1) ]] || fail "no bin/kelvra"

runtime=$root/runtime
mkdir -m 700 "$runtime"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody "$runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
"${bound[@]}" timeout 120 "${as_user[@]}" "${bound[@]}" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_DIRS="$(dirname "$folder")" KELVRA_EXPECTED_SETTINGS_FOLDER="$folder" \
    "$saver" || fail "the saver as $("${as_user[@]}" id -un)"
grep -qx 'Indul=301' "$file" && grep -qx 'KellKiszallo=0' "$file" || fail "not saved: $(cat "$file")"
# Written in place: the folder holds the one file, still 0666.
[[ $(stat -c %a "$file") == 666 ]] || fail "file mode after the save $(stat -c %a "$file"), not 666"
[[ $(find "$folder" -mindepth 1 | wc -l) -eq 1 ]] || fail "more than the file in the folder: $(ls -A "$folder")"
echo "PASS: saved as $("${as_user[@]}" id -un) into ${file#"$root"}"
