#!/usr/bin/env bash
# ksicons convert of a 4000 x 3000 photo against ImageMagick's `convert -resize 22x22
# -monochrome` on the same file, side by side with hyperfine; then the dialog's waits: the first
# preview and each change of a control, each with the gallery of candidates (Google Benchmark),
# and `ksicons convert --candidates` against one icon.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps" hyperfine imagemagick
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ksicons convert_bench studio_bench
bin="$build/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's own ImageMagick binary, whatever else stands first in PATH under the name convert.
magick=$(command -v convert-im6.q16 || command -v convert)

QT_QPA_PLATFORM=offscreen "$bin/convert_bench" --photo "$work/photo.jpg"
echo "photo: 4000 x 3000 JPEG, $(stat -c %s "$work/photo.jpg") bytes"

echo "== ksicons convert against ImageMagick"
hyperfine -N -w 3 -r 20 \
    -n "ksicons convert" "$bin/ksicons convert --force $work/photo.jpg $work/icon.png" \
    -n "ImageMagick convert -resize 22x22 -monochrome" \
    "$magick $work/photo.jpg -resize 22x22 -monochrome $work/magick.png"

echo "== ksicons convert --candidates (five icons) against one icon"
hyperfine -N -w 3 -r 20 \
    -n "ksicons convert" "$bin/ksicons convert --force $work/photo.jpg $work/icon.png" \
    -n "ksicons convert --candidates" \
    "$bin/ksicons convert --force --candidates $work/gallery $work/photo.jpg"

echo "== the dialog: first preview, control changes and the gallery"
QT_QPA_PLATFORM=offscreen "$bin/convert_bench"

echo "== the dialog through its widgets: first preview, each control, the gallery and the frame"
QT_QPA_PLATFORM=offscreen "$bin/studio_bench" --benchmark_filter=BM_Dialog
