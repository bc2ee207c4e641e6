#!/usr/bin/env bash
# Fails when lupdate finds a text of ui/ that a catalogue lacks or leaves unfinished: it updates
# a copy of each catalogue from the sources, as `--target update_translations` would, and looks
# for texts still waiting for their translation.
#   translations-check.sh LUPDATE SOURCE_DIR LUPDATE_OPTION...
set -euo pipefail
lupdate=$1
src=$2
shift 2
options=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
catalogues=("$src"/ui/app/translations/*.ts)
[ -e "${catalogues[0]}" ] || { echo "no catalogue in $src/ui/app/translations"; exit 1; }
mapfile -t sources < <(find "$src/ui" -name '*.cpp' -o -name '*.h' | sort)
for ts in "${catalogues[@]}"; do
    copy="$tmp/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent "${options[@]}" "${sources[@]}" -ts "$copy"
    if grep -q 'type="unfinished"' "$copy"; then
        echo "$(basename "$ts"): texts missing or unfinished:"
        grep -B1 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */    /'
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "every text of ui/ is translated in ${#catalogues[@]} catalogues"
exit "$status"
