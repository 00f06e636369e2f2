#!/usr/bin/env bash
# Checks a build as a packager would ship it: the built program has no empty
# RUNPATH entry; installed into a temporary root (DESTDIR, prefix /usr) it has
# no RUNPATH at all, and the tree holds the licence, the desktop entry and
# the AppStream file named by one desktop id, and the icons at the sizes their
# folders name; desktop-file-validate and appstreamcli pass both files.
# Names every fault and exits non-zero when there is any.
# Usage: scripts/check-install.sh BUILD_DIR
# SPDX-License-Identifier: MIT
set -uo pipefail
build=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-package.XXXXXX")
trap 'rm -rf "$root"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# The RUNPATH (or old-style RPATH) of an ELF file, empty when it has none.
runpath() { readelf -d "$1" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p'; }

built=$build/src/ui/kelvra
[[ -x $built ]] || { fail "no program at $built"; exit 1; }
path=$(runpath "$built")
# An empty entry (a leading, trailing or doubled colon) is the current folder.
if [[ -n $path && ( ":$path:" == *::* ) ]]; then
    fail "the built program's RUNPATH has empty entries: [$path]"
fi

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { fail "cmake --install"; exit 1; }
usr=$root/usr
installed=$usr/bin/kelvra
[[ -x $installed ]] || fail "no /usr/bin/kelvra"
[[ -x $installed && -n $(runpath "$installed") ]] && fail "the installed program has a RUNPATH: [$(runpath "$installed")]"

grep -q "MIT License" "$usr/share/doc/kelvra/LICENSE" 2>/dev/null || fail "no MIT licence in /usr/share/doc/kelvra/LICENSE"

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

[[ $status -eq 0 ]] && echo "Installed tree of $id checked: no RUNPATH, licence, entry, AppStream file, icons ${sizes[*]}."
exit $status
