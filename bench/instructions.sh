#!/usr/bin/env bash
# Counts the user-space instructions (callgrind's Ir) that Tilvarn and the
# floor program each execute from exec to their first idle moment with the
# window shown, on xcb under Xvfb, and prints both with their ratio. Tilvarn's
# count follows the command's exec of the window program. The count
# repeats within about 0.1 % from run to run, where wall-clock start-up needs a
# hundred rounds to resolve 5 %: use it as the guard against start-up cost.
#
#   bench/instructions.sh [BUILD_DIR]     (default: build, as made by ./dev)
#
# The idle probe (idle_probe.cpp), preloaded, ends the process with _exit at
# its first idle moment, so the count stops right there; the tear-down is not
# counted. Prints, one line each:
#   Tilvarn INSTRUCTIONS SPREAD%      (median of the runs; spread = max - min)
#   Floor INSTRUCTIONS SPREAD%
#   Ratio TILVARN/FLOOR
#
# TILVARN_BENCH_CALLGRIND_RUNS  runs per program (default 3), interleaved
# TILVARN_BENCH_PROFILES=DIR    keeps the last profile of each program there as
#                               tilvarn.callgrind and floor.callgrind, for
#                               callgrind_annotate --inclusive=yes
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${TILVARN_BENCH_CALLGRIND_RUNS:-3}
profiles=${TILVARN_BENCH_PROFILES:-}

app=$build/tilvarn
floor=$build/bench/bench_floor
probe=$build/bench/libtilvarn_idle_probe.so
for f in "$app" "$floor" "$probe"; do
    [ -e "$f" ] || { echo "missing $f: build with -DTILVARN_BUILD_BENCH=ON first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is missing (Debian package valgrind)" >&2; exit 1; }
[ -z "$profiles" ] || mkdir -p "$profiles"

# QHash seeds itself at random per process; a fixed seed takes that noise out.
export LC_ALL=C.UTF-8 QT_HASH_SEED=0
source tests/harness.sh
make_work
start_xvfb
export LD_PRELOAD=$probe TILVARN_BENCH_EXIT_WHEN_IDLE=1

# One plain start of each first, so that no counted run fills a cache.
for program in "$app" "$floor"; do
    timeout 60 "$program" >"$work/stdout" 2>/dev/null || true
    grep -q '^idle ' "$work/stdout" || { echo "$program never became idle" >&2; exit 1; }
done

count() { # count PROGRAM PROFILE: prints the instructions of one run
    rm -f "$2"
    if ! timeout 600 valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$2" "$1" \
        >"$work/stdout" 2>"$work/valgrind.log" || ! grep -q '^idle ' "$work/stdout"; then
        echo "$1 did not reach its first idle moment under callgrind:" >&2
        tail -20 "$work/valgrind.log" >&2
        exit 1
    fi
    awk '/^summary:/ {print $2; exit}' "$2"
}

echo "Counting instructions to the first idle, $runs runs each..." >&2
: >"$work/tilvarn"
: >"$work/floor"
for _ in $(seq "$runs"); do
    count "$app" "$work/tilvarn.callgrind" >>"$work/tilvarn"
    count "$floor" "$work/floor.callgrind" >>"$work/floor"
done
[ -z "$profiles" ] || cp "$work/tilvarn.callgrind" "$work/floor.callgrind" "$profiles/"

summary() { # median and spread (max - min, % of the median) of a list of counts
    sort -n "$1" | awk '{v[NR] = $1}
        END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
             printf "%d %.2f%%\n", m, (v[NR] - v[1]) * 100 / m}'
}
read -r app_ir app_spread < <(summary "$work/tilvarn")
read -r floor_ir floor_spread < <(summary "$work/floor")
echo "Tilvarn $app_ir $app_spread"
echo "Floor $floor_ir $floor_spread"
awk -v a="$app_ir" -v b="$floor_ir" 'BEGIN {printf "Ratio %.3f\n", a / b}'
