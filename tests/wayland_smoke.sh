#!/usr/bin/env bash
# Starts the real program on the wayland platform under a headless weston of
# its own, waits until its "Tilvarn" window has drawn its first picture, ends
# it with SIGTERM as a session does, and expects a clean exit: status 0 and
# nothing on standard error. Exits 77 (skipped) where weston or Qt's Wayland
# plugin is missing.
# Usage: wayland_smoke.sh TILVARN
set -euo pipefail
binary=$1

command -v weston >/dev/null || { echo "weston is not installed: skipped"; exit 77; }
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null ||
    { echo "Qt's Wayland platform plugin is not installed: skipped"; exit 77; }

. "$(dirname "$0")/harness.sh"
make_work
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

socket=tilvarn-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
keep "$compositor"
listening() { [ -S "$XDG_RUNTIME_DIR/$socket" ] && kill -0 "$compositor"; }
wait_for 20 listening || fail "weston did not start: $(cat "$work/weston.log")"

# The protocol log tells when the window has its title and a picture.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$binary" >"$work/stdout" 2>"$work/stderr" &
app=$!
keep "$app"
shown() {
    kill -0 "$app" 2>/dev/null || fail "the program ended by itself: $(grep -v '^\[' "$work/stderr")"
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Tilvarn")' "$work/stderr" &&
        grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/stderr"
}
wait_for 20 shown || fail "the window never showed"
echo "window shown"

kill -TERM "$app"
status=0
wait "$app" || status=$?
let_go "$app"
# Everything but the protocol log, whose lines start with a time stamp.
errors=$(grep -v '^\[[0-9. ]*\]' "$work/stderr" || true)
echo "exit status $status"
[ "$status" -eq 0 ] || fail "exit status $status: $errors"
[ -z "$errors" ] || fail "standard error: $errors"
[ ! -s "$work/stdout" ] || fail "standard output: $(cat "$work/stdout")"
echo "clean exit"
