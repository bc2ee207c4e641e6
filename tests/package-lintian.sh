#!/usr/bin/env bash
# The Debian package as docs/install.md builds it, from a release build of this tree:
# lintian --pedantic finds no error and no warning and every other tag is explained in
# docs/install.md; the programs and the companion's module are hardened and stripped; no ELF file of
# the package has a RUNPATH (the loader would search it before the system's folders); everything
# lies under /usr; and cpack refuses a build made for another prefix. Skipped (77) without
# lintian.
# Usage: package-lintian.sh SOURCE_DIR BUILD_DIR   (CMAKE, CPACK, GENERATOR, LAUNCHER from the
# environment)
set -euo pipefail
src=$1
build=$2
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }

fail=0
complain() { echo "FAIL: $*"; fail=1; }

# One core: ctest runs other tests beside this one. The folder is kept, so later runs only
# rebuild what changed.
# The build's compiler launcher (ccache), if it has one.
launcher=()
if [ -n "${LAUNCHER:-}" ]; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER="$LAUNCHER" -DCMAKE_CXX_COMPILER_LAUNCHER="$LAUNCHER")
fi
"$cmake" -S "$src" -B "$build" -G "${GENERATOR:-Ninja}" -DCMAKE_BUILD_TYPE=Release \
         -DCMAKE_INSTALL_PREFIX=/usr -DKSICONS_TESTS=OFF -DKSICONS_BENCHMARKS=OFF \
         "${launcher[@]}" >/dev/null
"$cmake" --build "$build" -j 1 >/dev/null
rm -f "$build"/*.deb
(cd "$build" && "$cpack" -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(echo "$build"/ksicons_*.deb)
echo "package: $deb, $(stat -c %s "$deb") bytes"

# lintian exits 1 when it reports errors, 2 when it could not check.
status=0
report=$(lintian --pedantic --display-info "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
echo "$report"
[ "$status" -le 1 ] || complain "lintian failed ($status)"
grep -E '^[EW]: ' <<<"$report" >/dev/null && complain "lintian reports errors or warnings"
for tag in $(awk '/^[IPX]: /{print $3}' <<<"$report" | sort -u); do
    grep -qF "\`$tag\`" "$src/docs/install.md" || complain "lintian tag $tag is not explained in docs/install.md"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' && complain "files outside /usr"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# The few libc calls of ttbin2oth and of the module all have sizes known at compile time or not
# at all, so fortifying leaves none of them checked at run time (see docs/install.md).
fortified=(ksicons-wizard ksicons)
for file in "$unpacked"/usr/bin/{ksicons-wizard,ksicons,ttbin2oth} \
    "$unpacked"/usr/lib/*/ksicons/ksicons-{pictures,images}.so; do
    program=$(basename "$file")
    [ -f "$file" ] || { complain "$program is not in the package"; continue; }
    # Read whole, not piped into grep -q, which pipefail would take for a failure.
    header=$(readelf -W -h -l -d -S "$file")
    symbols=$(readelf -W --dyn-syms "$file")
    grep -q 'Type: *DYN' <<<"$header" || complain "$program is not PIE"
    grep -q GNU_RELRO <<<"$header" || complain "$program has no RELRO"
    grep -Eq 'FLAGS.*\bNOW\b' <<<"$header" || complain "$program does not bind now"
    grep -q '__stack_chk_fail@' <<<"$symbols" || complain "$program has no stack protector"
    if [[ " ${fortified[*]} " == *" $program "* ]]; then
        grep -Eq '__[a-z_]+_chk@' <<<"$symbols" || complain "$program is not fortified"
    fi
    grep -Eq '\.symtab|\.comment' <<<"$header" && complain "$program is not stripped"
done

elves=0
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    elves=$((elves + 1))
    paths=$(readelf -W -d "$file" | grep -E '\((RUNPATH|RPATH)\)' || true)
    [ -z "$paths" ] || complain "${file#"$unpacked"} has a search path: $paths"
done < <(find "$unpacked" -type f -print0)
[ "$elves" -ge 4 ] || complain "only $elves ELF files in the package"

refused=$(cd "$build" && "$cpack" -G DEB -D CPACK_KSICONS_BUILT_FOR_PREFIX=/usr/local 2>&1) &&
    complain "cpack made a package of a build for /usr/local"
grep -q 'DCMAKE_INSTALL_PREFIX=/usr' <<<"$refused" || complain "cpack refused without saying why: $refused"

exit $fail
