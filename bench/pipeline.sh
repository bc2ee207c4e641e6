#!/usr/bin/env bash
# The whole pipeline against its floors, side by side, with hyperfine:
#   ksicons create of the largest database one variable holds (798 pictures) against reading
#   those pictures and writing as many bytes; ksicons extract against copying 798 files of the
#   same size; the wizard's start-up against an empty window's; the converter wait's CPU cost.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps" hyperfine xvfb
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ksicons ttbin2oth pipeline_tool core_bench
bin="$build/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

QT_QPA_PLATFORM=offscreen "$bin/pipeline_tool" pictures "$work/pictures" 798
"$bin/ksicons" create --model ti92p --output "$work/db.9xy" --force \
    --manifest "$work/pictures/manifest.txt"
size=$(stat -c %s "$work/db.9xy")
echo "database: 798 icons, $size bytes"

echo "== create against its floor"
hyperfine -N -w 3 -r 20 \
    -n "ksicons create" "$bin/ksicons create --model ti92p --output $work/out.9xy --force --manifest $work/pictures/manifest.txt" \
    -n "floor: read 798 pictures, write $size bytes" "sh -c 'cat $work/pictures/*.bmp > /dev/null; head -c $size /dev/zero > $work/floor.bin'"

echo "== extract against its floor"
hyperfine -N -w 3 -r 20 \
    -n "ksicons extract" "$bin/ksicons extract --force $work/db.9xy $work/extracted" \
    -n "floor: write 798 files of the same size" "cp -r $work/pictures/. $work/copied"

echo "== a manifest of 800 lines naming one 5000 x 5000 picture (over the size limit)"
QT_QPA_PLATFORM=offscreen "$bin/pipeline_tool" photo "$work/photo.png" 5000
for i in $(seq 800); do printf 'photo.png\tn%d\t%s\n' "$i" "$(printf 'c%.0s' $(seq 32))"; done \
    > "$work/photos.txt"
hyperfine -N -w 1 -r 5 -i \
    -n "ksicons create, refused for its size" "$bin/ksicons create --model ti92p --output $work/photos.9xy --force --manifest $work/photos.txt"
head -n 500 "$work/photos.txt" > "$work/photos500.txt"
hyperfine -N -w 1 -r 5 \
    -n "ksicons create, 500 lines, one picture" "$bin/ksicons create --model ti92p --output $work/photos.9xy --force --manifest $work/photos500.txt"

echo "== start-up to the window shown"
xvfb-run -a hyperfine -N -w 3 -r 20 \
    -n "wizard window" "$bin/pipeline_tool startup wizard" \
    -n "empty QWidget" "$bin/pipeline_tool startup bare"

echo "== the wait for the converter"
QT_QPA_PLATFORM=offscreen "$bin/pipeline_tool" converter-wait "$bin/ttbin2oth"
