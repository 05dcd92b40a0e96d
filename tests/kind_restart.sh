#!/usr/bin/env bash
# The kind of tile chosen in the Tile menu of the real program is there again
# after a restart, from the settings under XDG_CONFIG_HOME, and nothing is
# written there before a choice: 8 x 16 makes the window taller and Copy Both
# Lines copy four lines, the leftmost pixel in bit 0 mirrors them; turned off
# again, the next start is as the first. A FIFO in its place holds up nothing.
# Usage: kind_restart.sh TILVARN LAYOUT_ENV
set -euo pipefail
binary=$1
eval "$("$2")"

. "$(dirname "$0")/harness.sh"
make_work
start_xvfb || fail "Xvfb did not start"
settings=$XDG_CONFIG_HOME/tilvarn/tilvarn.conf

popups() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
menu_open() { [ "$(popups)" -gt 1 ]; }
menu_closed() { [ "$(popups)" -le 1 ]; }
choose() { # choose LETTER: the item of the Tile menu with that access letter
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) key alt+t
    wait_for 5 menu_open || fail "Alt+T opened no menu"
    xdotool key "$1"
    wait_for 5 menu_closed || fail "$1 chose nothing in the Tile menu"
}
gone() { ! kill -0 "$app" 2>/dev/null; }
quit() {
    xdotool key ctrl+q
    wait_for 5 gone || fail "Ctrl+Q did not end the program"
    local status=0
    wait "$app" || status=$?
    let_go "$app"
    [ "$status" -eq 0 ] || fail "exit status $status"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is_not() { [ "$(clipboard)" != "$1" ]; }
# Paints the top-left cell black, below a palette GROWTH pixels lower, and
# puts what Copy Both Lines copies in $copied.
paint_and_copy() { # paint_and_copy GROWTH
    xdotool mousemove --window "$window" $((swatch_left + 3 * swatch_pitch + swatch_side / 2)) \
        $((menu + swatch_top + $1 + swatch_side / 2)) click 1 \
        mousemove --window "$window" $((grid_left + cell_side / 2)) \
        $((menu + grid_top + cell_side / 2)) click 1
    local before
    before=$(clipboard)
    xdotool key ctrl+shift+c
    wait_for 5 clipboard_is_not "$before" || fail "Ctrl+Shift+C copied nothing"
    copied=$(clipboard)
}
zeros='0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00'

start_window "$binary"
first_height=$HEIGHT
[ ! -e "$settings" ] || fail "settings written before any choice"
choose s
choose b
written() { grep -q '^height=16$' "$settings" 2>/dev/null && grep -q '^bit-order=lsb$' "$settings"; }
wait_for 5 written || fail "the choices are not in $settings: $(cat "$settings" 2>&1)"
quit
echo "8 x 16 and the leftmost pixel in bit 0 chosen, then quit"

start_window "$binary"
[ "$HEIGHT" -eq $((first_height + tall_growth)) ] ||
    fail "height $HEIGHT after the restart, expected $((first_height + tall_growth))"
menu=$((menu - tall_growth)) # the client area is taller, not the menu bar
paint_and_copy "$tall_growth"
lsb='0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00'
[ "$copied" = "$lsb,"$'\n'"$lsb,"$'\n'"$zeros,"$'\n'"$zeros" ] ||
    fail "after the restart Copy Both Lines copied '$copied'"
echo "both are there again after a restart"
choose s
choose b
quit
# Every choice at its default again: nothing is left to read at the next start.
[ ! -e "$settings" ] || fail "settings kept with every choice at its default: $(cat "$settings")"

start_window "$binary"
[ "$HEIGHT" -eq "$first_height" ] || fail "height $HEIGHT once 8 x 16 is off, expected $first_height"
paint_and_copy 0
msb='0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00'
[ "$copied" = "$msb,"$'\n'"$msb" ] || fail "with both off Copy Both Lines copied '$copied'"
quit
echo "turned off, the next start is as the first"

# A FIFO at the settings path holds up nothing: the window comes up, says
# once on standard error that it ignored it, and SIGTERM still ends it.
mkdir -p "$(dirname "$settings")"
mkfifo "$settings"
start_window "$binary" 2>"$work/stderr"
kill -TERM "$app"
wait_for 5 gone || fail "SIGTERM did not end the program started beside a FIFO"
status=0
wait "$app" || status=$?
let_go "$app"
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
[ "$(grep -c '^tilvarn: ignored the settings' "$work/stderr")" -eq 1 ] ||
    fail "standard error said: $(cat "$work/stderr")"
[ -p "$settings" ] || fail "the FIFO at the settings path was replaced"
echo "a FIFO as settings: the window came up, and SIGTERM ended it"
