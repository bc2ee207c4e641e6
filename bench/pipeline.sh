#!/usr/bin/env bash
# The whole pipeline against its floors:
#   create   ksicons create of the largest database one variable holds (798 pictures) against
#            cat of the same pictures into one file
#   extract  ksicons extract of its 798 icons into a new folder against cp -r of 798 files of
#            the same sizes on the same file system, and against cp -r followed by sync -f
#   size     ksicons create refused for its size, and one picture named on 500 lines
#   startup  the wizard's start-up against an empty window's
#   wait     the converter wait's CPU cost
# bench/pipeline.sh [SECTION ...] runs the sections named (all by default). create and extract
# run each command RUNS times (21 by default), in turn with its floors, each run from the same
# state (its output removed and the file system synced beforehand, untimed), and print the
# medians with their spread and the ratios of the pairs of runs. The machine's load is printed
# with them: on shared cores the figures follow it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sections=("$@")
[[ ${#sections[@]} -gt 0 ]] || sections=(create extract size startup wait)
wants() { [[ " ${sections[*]} " == *" $1 "* ]]; }
runs=${RUNS:-21}

extra=()
if wants size || wants startup; then
    extra=(hyperfine)
fi
"$root/tools/install-deps" "${extra[@]}"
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

# The wall time of one run of "$@" in microseconds, into took; its output is dropped.
took=0
timed() {
    local start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    local end=${EPOCHREALTIME/[.,]/}
    took=$((end - start))
}

# Prints "min A  median B  max C" of the numbers given after the divisor and the printf format.
spread() {
    local divisor=$1 format=$2
    shift 2
    printf '%s\n' "$@" | sort -g | awk -v d="$divisor" -v f="$format" \
        '{ a[NR] = $1 / d } END { printf "min " f "  median " f "  max " f, a[1], a[int((NR + 1) / 2)], a[NR] }'
}

# The ratios of two lists of times, pair by pair.
ratios() {
    local -n top=$1 bottom=$2
    local i
    for i in "${!top[@]}"; do
        awk -v a="${top[$i]}" -v b="${bottom[$i]}" 'BEGIN { printf "%.4f\n", a / b }'
    done
}

# race LABEL SETUP COMMAND [LABEL SETUP COMMAND ...]: RUNS rounds, each running every COMMAND
# once in turn after its SETUP (untimed); the times go to the arrays times_0, times_1, ...
race() {
    local count=$(($# / 3)) round k
    local -a given=("$@")
    for ((k = 0; k < count; k++)); do
        declare -g -a "times_$k=()"
    done
    for ((round = 0; round < runs; round++)); do
        for ((k = 0; k < count; k++)); do
            ${given[3 * k + 1]}
            timed ${given[3 * k + 2]}
            eval "times_$k+=(\"\$took\")"
        done
    done
    local -a each
    for ((k = 0; k < count; k++)); do
        eval "each=(\"\${times_$k[@]}\")"
        printf '  %-40s %s ms\n' "${given[3 * k]}" "$(spread 1000 %.1f "${each[@]}")"
    done
}

if wants create; then
    pictures=("$work"/pictures/*.bmp)
    create() {
        "$bin/ksicons" create --model ti92p --output "$work/out.9xy" --force \
            --manifest "$work/pictures/manifest.txt"
    }
    create_floor() { cat "${pictures[@]}" >"$work/floor.bin"; }
    create_setup() { rm -f "$work/out.9xy" "$work/floor.bin"; sync -f "$work"; }
    echo "== create of ${#pictures[@]} pictures against cat of them into one file ($runs runs each, alternating)"
    echo "load before: $(uptime)"
    race "ksicons create" create_setup create \
        "floor: cat of the pictures into a file" create_setup create_floor
    echo "load after:  $(uptime)"
    printf '  %-40s %s   (goal: at most 2)\n' "create / cat into a file" \
        "$(spread 1 %.2f $(ratios times_0 times_1))"
fi

if wants extract; then
    "$bin/ksicons" extract "$work/db.9xy" "$work/model" # 798 files of the sizes extract writes
    extract() { "$bin/ksicons" extract "$work/db.9xy" "$work/out"; }
    copy() { cp -r "$work/model" "$work/out"; }
    copy_sync() { cp -r "$work/model" "$work/out" && sync -f "$work/out"; }
    extract_setup() { rm -rf "$work/out"; sync -f "$work"; }
    echo "== extract of 798 icons into a new folder against cp -r of 798 files of the same sizes ($runs runs each, alternating)"
    echo "load before: $(uptime)"
    race "ksicons extract" extract_setup extract \
        "floor: cp -r" extract_setup copy \
        "floor: cp -r, then sync -f" extract_setup copy_sync
    echo "load after:  $(uptime)"
    printf '  %-40s %s   (goal: at most 1.5)\n' "extract / cp -r" \
        "$(spread 1 %.2f $(ratios times_0 times_1))"
    printf '  %-40s %s   (goal: at most 1.2)\n' "extract / (cp -r, then sync -f)" \
        "$(spread 1 %.2f $(ratios times_0 times_2))"
fi

if wants size; then
    echo "== a manifest of 800 lines naming one 5000 x 5000 picture (over the size limit)"
    QT_QPA_PLATFORM=offscreen "$bin/pipeline_tool" photo "$work/photo.png" 5000
    for i in $(seq 800); do printf 'photo.png\tn%d\t%s\n' "$i" "$(printf 'c%.0s' $(seq 32))"; done \
        >"$work/photos.txt"
    hyperfine -N -w 1 -r 5 -i \
        -n "ksicons create, refused for its size" "$bin/ksicons create --model ti92p --output $work/photos.9xy --force --manifest $work/photos.txt"
    head -n 500 "$work/photos.txt" >"$work/photos500.txt"
    hyperfine -N -w 1 -r 5 \
        -n "ksicons create, 500 lines, one picture" "$bin/ksicons create --model ti92p --output $work/photos.9xy --force --manifest $work/photos500.txt"
fi

if wants startup; then
    echo "== start-up to the window shown"
    xvfb-run -a hyperfine -N -w 3 -r 20 \
        -n "wizard window" "$bin/pipeline_tool startup wizard" \
        -n "empty QWidget" "$bin/pipeline_tool startup bare"
fi

if wants wait; then
    echo "== the wait for the converter"
    QT_QPA_PLATFORM=offscreen "$bin/pipeline_tool" converter-wait "$bin/ttbin2oth"
fi
