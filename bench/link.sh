#!/usr/bin/env bash
# `ksicons send` and `ksicons receive` against their floor, a bare libticalcs program doing the
# same transfer (bench/BareLink.cpp), on PedroM in TiEmu started as the emulator tests start it.
# For each model, databases of about 10 B, 1 KB, 8 KB and 65 KB (the largest one variable holds)
# go out and come back RUNS times each (7 by default), the two programs alternating; the medians
# in milliseconds and their ratio are printed, one row per size and direction. Then
# `ksicons programs` lists the calculator (the databases and three programs) against a bare
# reading of its directory (goal: at most 1.2 x on the TI-89).
#
#   bench/link.sh [ti89|ti92p|v200 ...]      (all three by default)
#   RUNS=21 SIZES="10 1024" bench/link.sh   (more runs, fewer sizes)
#
# TiEmu's virtual cable is one per machine: nothing else may use it meanwhile (no emulator test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ksicons ttbin2oth bare_link emulator_host program_files
bin="$build/bin"
runs=${RUNS:-7}
models=("$@")
[ ${#models[@]} -gt 0 ] || models=(ti89 ti92p v200)
read -r -a sizes <<<"${SIZES:-10 1024 8192 65511}"

work=$(mktemp -d)
host=""
hold=""
stop_emulator() {
    if [ -n "$hold" ]; then
        exec {hold}>&- # its standard input closes: it stops TiEmu and Xvfb
        hold=""
    fi
    if [ -n "$host" ]; then
        wait "$host" || true
        host=""
    fi
}
trap 'stop_emulator; rm -rf "$work"' EXIT

# Milliseconds one run of a command takes; its output goes to $work/last.log, a failure stops.
# TiEmu serves its cable about every 30 ms, so a transfer takes a whole number of such ticks;
# a run started right after the last one ended would start in step with them, at a point that
# depends on how long the program takes to start. A random pause of up to one tick first gives
# both programs the random start a user's command has.
elapsed_ms() {
    sleep "$(printf '0.%03d' $((RANDOM % 30)))"
    local start=$EPOCHREALTIME
    if ! "$@" >"$work/last.log" 2>&1; then
        echo "failed: $*" >&2
        cat "$work/last.log" >&2
        exit 1
    fi
    local end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./}) / 1000))
}

median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The transfers compared, on the current $model, $name and $file.
bare_send() { "$bin/bare_link" send "$file"; }
ours_send() { "$bin/ksicons" send --cable tiemu "$file"; }
bare_receive() { "$bin/bare_link" receive "$model" "$name" "$work/bare$extension"; }
bare_programs() { "$bin/bare_link" list "$model"; }
ours_programs() { "$bin/ksicons" programs --cable tiemu --model "$model"; }
ours_receive() {
    "$bin/ksicons" receive --cable tiemu --model "$model" --force "$name" "$work/back$extension"
}

# RUNS times each, alternating, the first to go swapped every round; prints one table row.
compare() {
    local op=$1
    local bare=() ours=()
    for ((i = 0; i < runs; i++)); do
        if ((i % 2 == 0)); then
            bare+=("$(elapsed_ms "bare_$op")")
            ours+=("$(elapsed_ms "ours_$op")")
        else
            ours+=("$(elapsed_ms "ours_$op")")
            bare+=("$(elapsed_ms "bare_$op")")
        fi
    done
    local b o
    b=$(median "${bare[@]}")
    o=$(median "${ours[@]}")
    printf '%-6s %8s %-8s %10s %13s %6s\n' "$model" "$size" "$op" "$b" "$o" \
        "$(awk -v o="$o" -v b="$b" 'BEGIN { printf "%.2f", o / b }')"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %8s %-8s %10s %13s %6s\n' model bytes op "bare (ms)" "ksicons (ms)" ratio
for model in "${models[@]}"; do
    case $model in
    ti89) switch=-89 extension=.89y ;;
    ti92p | v200) switch=-92 extension=.9xy ;;
    *) echo "unknown model $model" >&2 && exit 2 ;;
    esac
    mkfifo "$work/hold"
    "$bin/emulator_host" "$model" <"$work/hold" >"$work/host.out" 2>"$work/host.err" &
    host=$!
    exec {hold}>"$work/hold"
    rm "$work/hold"
    until grep -q ready "$work/host.out" 2>/dev/null; do
        if ! kill -0 "$host" 2>/dev/null; then
            echo "the emulator did not start: $(cat "$work/host.err")" >&2
            exit 1
        fi
        sleep 0.2
    done
    for size in "${sizes[@]}"; do
        name=d$size
        # A database of no icon (its magic and a count of 0, which `receive` checks), then
        # bytes that nothing along the way can compress.
        (printf 'kvrm\0\0' && head -c $((size - 6)) /dev/urandom) >"$work/$name.bin"
        (cd "$work" && "$bin/ttbin2oth" $switch icon "$name.bin" "$name")
        file=$work/$name$extension
        "$bin/bare_link" send "$file" # once untimed: the variable is there to receive
        compare send
        compare receive
        cmp -s "$work/back$extension" "$file" || { echo "$name came back changed" >&2 && exit 1; }
    done
    # A TI-BASIC program, a function and an assembly program beside the databases.
    "$bin/program_files" "$model" "$work"
    for program in "$work"/prog.* "$work"/func.* "$work"/asm.*; do
        "$bin/bare_link" send "$program"
    done
    size=dir
    compare programs
    stop_emulator
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
