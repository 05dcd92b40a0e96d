#!/usr/bin/env bash
# Runs every benchmark and prints one table: start-up, memory, instructions to
# the first idle and idle cost of Tilvarn beside a minimal Qt Widgets program
# (the floor) on the xcb platform under Xvfb, the cost of one cell click, and
# the plane-line builder.
#
#   bench/run-all.sh [BUILD_DIR]     (default: build, as made by ./dev)
#
# Start-up is timed from just before exec to the first moment the program's
# event loop is about to wait with its window exposed: the probe
# libtilvarn_idle_probe.so, preloaded into both programs alike, reports it.
# TILVARN_BENCH_RUNS sets the start-up rounds (default 100): that many resolve
# a few per cent. The instruction count (bench/instructions.sh) is the steadier
# figure of the two.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${TILVARN_BENCH_RUNS:-100}
idle_seconds=10

app=$build/tilvarn
floor=$build/bench/bench_floor
probe=$build/bench/libtilvarn_idle_probe.so
for f in "$app" "$floor" "$probe" "$build/bench/bench_startup" "$build/bench/bench_click" \
    "$build/bench/bench_planeline"; do
    [ -e "$f" ] || { echo "missing $f: build with -DTILVARN_BUILD_BENCH=ON first" >&2; exit 1; }
done

export LC_ALL=C.UTF-8
source tests/harness.sh
make_work
start_xvfb

ticks() { # utime + stime of a process, in clock ticks
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# Starts a program with the probe, waits until it is idle, gives its window the
# keyboard focus as a window manager would, and measures memory and idle CPU.
# Private memory is what the process alone holds in anonymous pages: its heap
# and stacks, and the library pages it has written to.
# Prints: RSS_KiB PSS_KiB ANON_KiB TICKS
measure_idle() {
    local program=$1 title=$2 fifo=$work/idle window
    rm -f "$fifo"
    mkfifo "$fifo"
    LD_PRELOAD=$probe "$program" >"$fifo" 2>/dev/null &
    running=$!
    keep "$running"
    exec 4<"$fifo"
    read -r -t 30 _ _ <&4 || { echo "$program never became idle" >&2; exit 1; }
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$running" --name "^$title\$" | head -1)
    xdotool windowfocus --sync "$window"
    sleep 2
    local rss pss anon before after
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$running/status")
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$running/smaps_rollup")
    anon=$(awk '/^Anonymous:/ {print $2}' "/proc/$running/smaps_rollup")
    before=$(ticks "$running")
    sleep "$idle_seconds"
    after=$(ticks "$running")
    kill "$running"
    wait "$running" 2>/dev/null || true
    let_go "$running"
    exec 4<&-
    echo "$rss $pss $anon $((after - before))"
}

echo "Start-up, $runs runs each, interleaved..." >&2
"$build/bench/bench_startup" "$runs" "$probe" "$app" "$floor" 2>/dev/null >"$work/startup"
# The floor is started last in each round, so each ratio is to the floor.
read -r _ app_ms app_min app_max app_ratio < <(grep "^$app " "$work/startup")
read -r _ floor_ms floor_min floor_max _ < <(grep "^$floor " "$work/startup")

echo "Memory and ${idle_seconds} s of idle time..." >&2
measure_idle "$app" Tilvarn >"$work/app_idle"
measure_idle "$floor" Floor >"$work/floor_idle"
read -r app_rss app_pss app_anon app_ticks <"$work/app_idle"
read -r floor_rss floor_pss floor_anon floor_ticks <"$work/floor_idle"

echo "Instructions to the first idle, under callgrind..." >&2
bench/instructions.sh "$build" >"$work/instructions"
read -r _ app_ir app_ir_spread < <(grep '^Tilvarn ' "$work/instructions")
read -r _ floor_ir floor_ir_spread < <(grep '^Floor ' "$work/instructions")

echo "One cell click..." >&2
"$build/bench/bench_click" -o "$work/click.csv,csv" -median 9 -iterations 5000 >/dev/null 2>&1 ||
    { echo "bench_click failed" >&2; exit 1; }
click_us() { # per-iteration time of a function: total ms / iterations
    awk -F, -v f="\"$1\"" '$1 == f {printf "%.1f", $5 * 1000 / $6}' "$work/click.csv"
}
click=$(click_us cellClick)
click_paint=$(click_us cellClickAndPaint)

echo "The plane-line builder..." >&2
refresh_ns=$("$build/bench/bench_planeline" --benchmark_filter=BM_RefreshPair \
    --benchmark_repetitions=9 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/BM_RefreshPair_median/ {print $2}')

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mega() { awk -v n="$1" 'BEGIN {printf "%.2f", n / 1e6}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
atmost() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b ? "yes" : "NO")}'; }

row() { printf '| %-46s | %15s | %15s | %5s | %-7s | %-4s |\n' "$@"; }
echo
row "Measure" "Tilvarn" "Floor" "Ratio" "Target" "Met"
row "----------------------------------------------" "---------------" "---------------" "-----" \
    "-------" "----"
row "Start-up to shown and idle, median of $runs (ms)" "$app_ms" "$floor_ms" \
    "$(ratio "$app_ms" "$floor_ms")" "" ""
row "  median of the rounds' ratios" "" "" "$app_ratio" "<= 1.03" "$(atmost "$app_ratio" 1.03)"
row "  fastest..slowest (ms)" "$app_min..$app_max" "$floor_min..$floor_max" "" "" ""
r=$(ratio "$app_rss" "$floor_rss")
row "Resident set (RSS) when idle (MiB)" "$(mib "$app_rss")" "$(mib "$floor_rss")" "$r" "<= 1.10" \
    "$(atmost "$r" 1.10)"
r=$(ratio "$app_pss" "$floor_pss")
row "Proportional set (PSS) when idle (MiB)" "$(mib "$app_pss")" "$(mib "$floor_pss")" "$r" \
    "<= 1.10" "$(atmost "$r" 1.10)"
r=$(ratio "$app_anon" "$floor_anon")
row "Private (anonymous) memory when idle (MiB)" "$(mib "$app_anon")" "$(mib "$floor_anon")" "$r" \
    "<= 1.05" "$(atmost "$r" 1.05)"
r=$(ratio "$app_ir" "$floor_ir")
row "Instructions, exec to first idle (millions)" "$(mega "$app_ir")" "$(mega "$floor_ir")" "$r" \
    "<= 1.15" "$(atmost "$r" 1.15)"
row "  spread of the runs" "$app_ir_spread" "$floor_ir_spread" "" "" ""
row "CPU over ${idle_seconds} s idle with the focus (ticks)" "$app_ticks" "$floor_ticks" "" "0" \
    "$(atmost "$app_ticks" 0)"
row "One cell click, event to repaint request (us)" "$click" "" "" "< 20" "$(atmost "$click" 19.99)"
row "  the same with the repaint (us)" "$click_paint" "" "" "" ""
row "Both plane lines built, median (ns)" "$refresh_ns" "" "" "" ""
