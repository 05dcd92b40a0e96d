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

. "$(dirname "$0")/harness.sh"
make_work
start_xvfb || fail "Xvfb did not start"
start_window "$binary"
# The pointer rests on the background, where the status bar stays empty.
background() {
    xdotool mousemove --window "$window" $((grid_left + 8 * cell_pitch + 12)) $((menu + HEIGHT / 2))
}
background

picture() { import -window "$window" "$work/window.miff"; } # all of it at one moment
part() { # part LEFT TOP WIDTH HEIGHT: the pixels of a part of the client area in the picture
    convert "$work/window.miff" -crop "${3}x${4}+${1}+$((menu + $2))" +repage rgb:- | md5sum
}
shot() { picture && part "$@"; }
status_shot() { shot "${StatusBar1[@]}"; }
line_shot() { shot "${data_light[@]}"; }
status_changed_from() { [ "$(status_shot)" != "$1" ]; }
line_changed_from() { [ "$(line_shot)" != "$1" ]; }
now() { date +%s%3N; }
peak_kb() { sed -n 's/^VmHWM:[^0-9]*\([0-9]*\) kB$/\1/p' "/proc/$app/status"; }
# AddressSanitizer's shadow memory moves the peak by itself: there only the
# owner's log tells what was transferred.
sanitized=false
! ldd "$binary" | grep -q libasan || sanitized=true
lines() { grep -c "^$1" "$work/owner.log" || true; }
status_is() { [ "$(status_shot)" = "$1" ]; }
empty_status=$(status_shot)
# Over a data field and back onto the background: the status bar is empty.
empty_the_status() {
    xdotool mousemove --window "$window" $((data_dark[0] + 20)) $((menu + data_dark[1] + 10))
    background
    wait_for 5 status_is "$empty_status" || fail "the status bar did not empty"
}

owner=''
start_owner() { # start_owner ARGUMENT...: a new owner takes the CLIPBOARD
    if [ -n "$owner" ]; then
        kill "$owner" 2>/dev/null || true
        wait "$owner" 2>/dev/null || true
        let_go "$owner"
    fi
    "$owner_binary" "$@" >"$work/owner.log" &
    owner=$!
    keep "$owner"
    wait_for 5 grep -q '^ready$' "$work/owner.log" || fail "the owner did not take the CLIPBOARD"
}

# 1. An owner that never answers. F7 after Ctrl+V must redraw the line while
# the paste waits: one picture of the whole window shows the new line with the
# status bar still as it was. A picture taken so late that the refusal is
# there already proves nothing either way, so the try is made again.
waited=false
for try in 1 2 3; do
    start_owner --stall
    empty_the_status
    status=$(status_shot)
    line=$(line_shot)
    start=$(now)
    xdotool key ctrl+v F7 ctrl+v ctrl+v
    wait_for 10 line_changed_from "$line" || fail "the window did not redraw after Ctrl+V"
    redrawn=$(($(now) - start))
    status_then=$(part "${StatusBar1[@]}") # in the same picture as the new line
    wait_for 10 status_changed_from "$status" || fail "no refusal in the status bar"
    gave_up=$(($(now) - start))
    [ "$(lines request)" -eq 1 ] || fail "three presses made $(lines request) requests"
    if [ "$status_then" = "$status" ]; then
        waited=true
        break
    fi
    echo "try $try: the first picture with the new line came $redrawn ms after Ctrl+V, after the refusal"
    xdotool key F6 # back to the format the next try starts from
done
$waited || fail "the window never redrew while the paste waited"
echo "redrawn ${redrawn} ms after Ctrl+V, while the paste waited"
echo "refused ${gave_up} ms after Ctrl+V"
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
    $sanitized || [ "$grown" -lt 20480 ] || fail "$offer: peak memory grew by ${grown} kB"
done

# 3. SIGTERM while a paste waits ends the program at once: before the paste
# would have given up, which is the answer time after Ctrl+V at the earliest.
start_owner --stall
start=$(now)
xdotool key ctrl+v
wait_for 10 grep -q '^request' "$work/owner.log" ||
    fail "Ctrl+V asked the owner nothing: $(tr '\n' ' ' <"$work/owner.log")"
kill -TERM "$app"
gone() { ! kill -0 "$app" 2>/dev/null; }
wait_for 10 gone || fail "SIGTERM did not end the program"
ended=$(($(now) - start))
status=0
wait "$app" || status=$?
let_go "$app"
echo "ended ${ended} ms after Ctrl+V, with status $status"
[ "$ended" -lt "$paste_answer_ms" ] ||
    fail "the program ended only after the paste's answer time of $paste_answer_ms ms"
exit "$status"
