#!/usr/bin/env bash
# Starts the real program on the xcb platform under Xvfb, checks that the
# "Tilvarn" window maps at its fixed size, then ends it through File > Exit
# typed with the menu's access letters, and expects a clean exit.
set -euo pipefail
binary=$1

export XDG_RUNTIME_DIR=$(mktemp -d)
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
read -r -t 10 number <&3
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
xvfb=$(pgrep -n -f "Xvfb -displayfd") || true
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

"$binary" &
app=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tilvarn$' | head -1)
[ -n "$window" ] || { echo "window never mapped"; exit 1; }
geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
echo "mapped: ${width}x${height}"
[ "$width" -eq 537 ] || { echo "width $width, expected 537"; exit 1; }
# The client area is 356 high below a menu bar of whatever height the style gives.
[ "$height" -gt 356 ] && [ "$height" -lt 400 ] || { echo "height $height"; exit 1; }

# No window manager here: give the window the keyboard focus ourselves.
xdotool windowfocus --sync "$window" mousemove --window "$window" 400 250 sleep 0.3 key alt+f sleep 0.3 key e
for _ in $(seq 50); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "File > Exit did not end the program"
    exit 1
fi
wait "$app"
status=$?
app=
echo "exit status $status"
exit "$status"
