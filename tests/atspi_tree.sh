#!/usr/bin/env bash
# The real program on xcb under Xvfb with its own session bus and AT-SPI bus,
# and a probe in Python that reaches it as a screen reader does:
# tests/atspi_probe.py reads the accessibility tree, tests/atspi_keyboard.py
# types keys and listens to what they tell.
#   atspi_tree.sh BINARY PROBE
set -euo pipefail
binary=$1 probe=$2

. "$(dirname "$0")/harness.sh"
make_work
start_xvfb || fail "Xvfb did not start"
mkfifo "$work/bus"
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>/dev/null &
keep $!
read -r -t 10 address <"$work/bus" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$address

# The bus launcher is started here rather than by activation, so that its
# process is ours to end; it ends the accessibility bus it runs.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
keep $!
# Qt opens its accessibility bridge only for a listening screen reader.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" 2>/dev/null &
keep $!

/usr/bin/python3 "$probe"
