#!/usr/bin/env bash
# Ctrl+V in the real program on xcb under Xvfb, behind clipboard owners that
# misbehave (tests/clipboard_owner.cpp):
#  - one that never answers: the window still redraws while the paste waits,
#    presses meanwhile reach the owner as no further request, and a refusal
#    follows;
#  - one that offers 8 MB whole, and one that offers 100 MB in pieces: the
#    refusal comes without the text being transferred, and the program's peak
#    memory grows by less than 20 MB;
#  - SIGTERM while a paste waits ends the program before the paste would
#    have given up.
# Prints how long each step took.
# Usage: paste_owners.sh TILVARN LAYOUT_ENV CLIPBOARD_OWNER
set -euo pipefail
binary=$1
layout=$2
owner_binary=$3
eval "$("$layout")"

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
app='' xvfb='' owner=''
cleanup() {
    [ -z "$owner" ] || kill "$owner" 2>/dev/null || true
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

. "$(dirname "$0")/../bench/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start"

"$binary" &
app=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" --name '^Tilvarn$' | head -1)
[ -n "$window" ] || fail "window never mapped"
eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT
menu=$((HEIGHT - client_height))
xdotool windowfocus --sync "$window"
# The pointer rests on the background, where the status bar stays empty.
background() {
    xdotool mousemove --window "$window" $((grid_left + 8 * cell_pitch + 12)) $((menu + HEIGHT / 2))
}
background

shot() { # shot LEFT TOP WIDTH HEIGHT: the pixels of a part of the client area
    import -window "$window" -crop "${3}x${4}+${1}+$((menu + $2))" +repage rgb:- | md5sum
}
status_shot() { shot "${StatusBar1[@]}"; }
line_shot() { shot "${data_light[@]}"; }
status_changed_from() { [ "$(status_shot)" != "$1" ]; }
line_changed_from() { [ "$(line_shot)" != "$1" ]; }
now() { date +%s%3N; }
peak_kb() { sed -n 's/^VmHWM:[^0-9]*\([0-9]*\) kB$/\1/p' "/proc/$app/status"; }
lines() { grep -c "^$1" "$work/owner.log" || true; }
status_is() { [ "$(status_shot)" = "$1" ]; }
empty_status=$(status_shot)
# Over a data field and back onto the background: the status bar is empty.
empty_the_status() {
    xdotool mousemove --window "$window" $((data_dark[0] + 20)) $((menu + data_dark[1] + 10))
    background
    wait_for 5 status_is "$empty_status" || fail "the status bar did not empty"
}

start_owner() { # start_owner ARGUMENT...: a new owner takes the CLIPBOARD
    [ -z "$owner" ] || { kill "$owner" 2>/dev/null || true; wait "$owner" 2>/dev/null || true; }
    "$owner_binary" "$@" >"$work/owner.log" &
    owner=$!
    wait_for 5 grep -q '^ready$' "$work/owner.log" || fail "the owner did not take the CLIPBOARD"
}

# 1. An owner that never answers.
start_owner --stall
status=$(status_shot)
line=$(line_shot)
start=$(now)
xdotool key ctrl+v F7 ctrl+v ctrl+v
wait_for 10 line_changed_from "$line" || fail "the window did not redraw after Ctrl+V"
redrawn=$(($(now) - start))
[ "$(status_shot)" = "$status" ] || fail "the paste did not wait for the owner"
echo "redrawn ${redrawn} ms after Ctrl+V, while the paste waited"
wait_for 10 status_changed_from "$status" || fail "no refusal in the status bar"
gave_up=$(($(now) - start))
echo "refused ${gave_up} ms after Ctrl+V"
[ "$(lines request)" -eq 1 ] || fail "three presses made $(lines request) requests"
echo "three presses, one request"

# 2. Owners of texts far too long: refused unread.
for offer in "--size 8000000" "--incr 65536 --size 100000000"; do
    read -ra arguments <<<"$offer"
    start_owner "${arguments[@]}"
    empty_the_status
    status=$(status_shot)
    before=$(peak_kb)
    start=$(now)
    xdotool key ctrl+v
    wait_for 10 status_changed_from "$status" || fail "$offer: no refusal in the status bar"
    refused=$(($(now) - start))
    grown=$(($(peak_kb) - before))
    echo "$offer: refused ${refused} ms after Ctrl+V; peak memory grew by ${grown} kB"
    [ "$(lines piece)" -eq 0 ] || fail "$offer: $(lines piece) pieces were transferred"
    [ "$grown" -lt 20480 ] || fail "$offer: peak memory grew by ${grown} kB"
done

# 3. SIGTERM while a paste waits.
start_owner --stall
start=$(now)
xdotool key ctrl+v
wait_for 5 grep -q '^request' "$work/owner.log" || fail "Ctrl+V asked the owner nothing"
kill -TERM "$app"
gone() { ! kill -0 "$app" 2>/dev/null; }
wait_for 10 gone || fail "SIGTERM did not end the program"
ended=$(($(now) - start))
status=0
wait "$app" || status=$?
app=
echo "ended ${ended} ms after Ctrl+V, with status $status"
[ "$ended" -lt "$gave_up" ] || fail "the program ended only after the paste had given up"
exit "$status"
