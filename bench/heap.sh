#!/usr/bin/env bash
# The live heap of Tilvarn and of the floor program at their first idle moment
# with the window shown, on xcb under Xvfb, and where Tilvarn holds more: a
# massif snapshot of each taken by the idle probe (idle_probe.cpp, built with
# valgrind's headers), compared function by function with bench/heap-diff.py.
# The heap is most of the private memory that bench/run-all.sh reports, and
# unlike the resident figure it names who allocated it.
#
#   bench/heap.sh [BUILD_DIR] [ROWS]     (default: build, 40 rows)
#
# TILVARN_BENCH_PROFILES=DIR keeps the snapshots there as tilvarn.heap and
# floor.heap.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
rows=${2:-40}
profiles=${TILVARN_BENCH_PROFILES:-}

app=$build/tilvarn
floor=$build/bench/bench_floor
probe=$build/bench/libtilvarn_idle_probe.so
for f in "$app" "$floor" "$probe"; do
    [ -e "$f" ] || { echo "missing $f: build with -DTILVARN_BUILD_BENCH=ON first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is missing (Debian package valgrind)" >&2; exit 1; }

export LC_ALL=C.UTF-8 QT_HASH_SEED=0
source tests/harness.sh
make_work
start_xvfb
export LD_PRELOAD=$probe TILVARN_BENCH_EXIT_WHEN_IDLE=1

snapshot() { # snapshot PROGRAM FILE
    if ! TILVARN_BENCH_HEAP_SNAPSHOT=$2 timeout 600 valgrind --tool=massif --trace-children=yes --threshold=0.01 \
        --depth=60 --massif-out-file="$work/massif.out" "$1" >"$work/stdout" 2>"$work/valgrind.log" ||
        [ ! -s "$2" ]; then
        echo "no heap snapshot of $1 at its first idle moment (probe built without valgrind's headers?):" >&2
        tail -20 "$work/valgrind.log" >&2
        exit 1
    fi
}

echo "Heap snapshots at the first idle moment..." >&2
snapshot "$app" "$work/tilvarn.heap"
snapshot "$floor" "$work/floor.heap"
if [ -n "$profiles" ]; then
    mkdir -p "$profiles"
    cp "$work/tilvarn.heap" "$work/floor.heap" "$profiles/"
fi
python3 bench/heap-diff.py "$work/tilvarn.heap" "$work/floor.heap" -n "$rows"
