#!/usr/bin/env bash
# The real program on xcb under Xvfb with its own session bus and AT-SPI bus,
# and a probe in Python that reaches it as a screen reader does:
# tests/atspi_probe.py reads the accessibility tree, tests/atspi_keyboard.py
# types keys and listens to what they tell.
#   atspi_tree.sh BINARY PROBE
set -euo pipefail
binary=$1 probe=$2

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display" "$work/bus"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
read -r -t 10 number <"$work/display"
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>/dev/null &
pids+=($!)
read -r -t 10 address <"$work/bus"
export DISPLAY=:$number DBUS_SESSION_BUS_ADDRESS=$address QT_QPA_PLATFORM=xcb

# The bus launcher is started here rather than by activation, so that its
# process is ours to end; it ends the accessibility bus it runs.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
pids+=($!)
# Qt opens its accessibility bridge only for a listening screen reader.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" 2>/dev/null &
pids+=($!)

/usr/bin/python3 "$probe"
