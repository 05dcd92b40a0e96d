#!/usr/bin/env bash
# Starts the real program on the xcb platform under its own Xvfb and checks
# what only a real X server shows: the "Tilvarn" window maps at its fixed
# size with the WM_CLASS that its desktop file names, the data line shows
# from its first character, a click on a data field puts that field's line
# on the CLIPBOARD, paste and copy work on the real clipboard, two quick
# clicks on neighbouring cells paint both, and File > Exit typed with the
# menu's access letters ends the program with status 0.
# Usage: xcb_smoke.sh TILVARN LAYOUT_ENV DESKTOP_FILE
set -euo pipefail
binary=$1
layout=$2
desktop=$3
eval "$("$layout")"

. "$(dirname "$0")/harness.sh"
make_work
start_xvfb || fail "Xvfb did not start"
start_window "$binary"
echo "mapped: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -eq "$client_width" ] || fail "width $WIDTH, expected $client_width"
# The client area lies below a menu bar of whatever height the style gives.
[ "$menu" -gt 0 ] && [ "$menu" -lt 40 ] || fail "height $HEIGHT"

# Docks group the window with its launcher by the WM_CLASS class.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || expected=$(basename "$desktop" .desktop)
echo "WM_CLASS class: $class"
[ "$class" = "$expected" ] || fail "WM_CLASS class '$class', the desktop file expects '$expected'"

read -r left top width height <<<"${data_light[*]}"

# The inside of the light field, or its left half, as raw pixels.
shot() { # shot WIDTH
    import -window "$window" -crop "${1}x$((height - 4))+$((left + 2))+$((menu + top + 2))" \
        +repage rgb:- | md5sum
}
field_changed_from() { [ "$(shot $((width - 4)))" != "$1" ]; }

# The line shows from its first character exactly when it never scrolls:
# where it starts does not depend on the cursor being at its start or at
# its end, where the program leaves it. Read-only fields draw no cursor, so
# a change of selection shows that each key has been handled.
at_start_up=$(shot $((width - 4)))
xdotool key Home # drops the selection, cursor to the first character
wait_for 5 field_changed_from "$at_start_up" || fail "Home changed nothing in the light field"
home=$(shot $((width - 4)))
home_left=$(shot $((width / 2)))
xdotool key End shift+Left # cursor to the end, the last character selected
wait_for 5 field_changed_from "$home" || fail "End changed nothing in the light field"
# The selection lies right of the left half: any change there is the line
# scrolling.
[ "$(shot $((width / 2)))" = "$home_left" ] ||
    fail "the light line scrolls: its first characters are out of view at start-up"
echo "light line shows from its first character"

# A drag across a field selects what it shows (the PRIMARY selection);
# the click that ends it copies the field's line to the CLIPBOARD.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is_not() { [ "$(clipboard)" != "$1" ]; }
drag_across() { # drag_across LEFT TOP WIDTH HEIGHT
    local y=$((menu + $2 + $4 / 2))
    xdotool mousemove --window "$window" $(($1 + 3)) "$y" mousedown 1 \
        mousemove --window "$window" $(($1 + $3 / 2)) "$y" \
        mousemove --window "$window" $(($1 + $3 - 3)) "$y" mouseup 1
}
# Paint one cell light grey first, so that the two lines differ.
read -r swatch_x swatch_y <<<"$((swatch_left + swatch_pitch + swatch_side / 2)) $((menu + swatch_top + swatch_side / 2))"
xdotool mousemove --window "$window" "$swatch_x" "$swatch_y" click 1 \
    mousemove --window "$window" $((grid_left + cell_side / 2)) $((menu + grid_top + cell_side / 2)) click 1
before=
for field in data_light data_dark; do
    declare -n place=$field
    drag_across "${place[@]}"
    wait_for 5 clipboard_is_not "$before" || fail "a click on $field left the CLIPBOARD as it was"
    copied=$(clipboard)
    shown=$(xclip -o -selection primary)
    echo "$field copied: $copied"
    [ "$copied" = "$shown" ] || fail "$field copied '$copied' but shows '$shown'"
    before=$copied
done

# The Edit menu round trip on the real clipboard: paste a tile written by
# hand, copy both lines back, shift, undo.
offer() { # offer TEXT: puts TEXT on the CLIPBOARD for two reads, ours and one more
    printf '%s' "$1" | xclip -selection clipboard -loops 2 -quiet 2>/dev/null &
    offerer=$!
    keep "$offerer"
    wait_for 5 clipboard_is_not "$before" || fail "xclip did not take the CLIPBOARD"
}
copy_both() {
    before=$(clipboard)
    xdotool key ctrl+shift+c
    wait_for 5 clipboard_is_not "$before" || fail "Ctrl+Shift+C copied nothing"
}
offer $'ghost: .db $3C, $42, $A5, $81, $A5, $99, $42, $3C ; face\r\n%11111111,0,0,0,0,0,0,0'
# xclip has ended once the program has read the text.
xdotool key ctrl+v
offer_read() { ! kill -0 "$offerer" 2>/dev/null; }
wait_for 5 offer_read || fail "Ctrl+V did not read the CLIPBOARD"
wait "$offerer" 2>/dev/null || true
let_go "$offerer"
copy_both
pasted=$'0x3C, 0x42, 0xA5, 0x81, 0xA5, 0x99, 0x42, 0x3C,\n0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00'
[ "$(clipboard)" = "$pasted" ] || fail "after a paste both lines read '$(clipboard)'"
xdotool key alt+Left
copy_both
[ "$(clipboard)" = $'0x78, 0x84, 0x4B, 0x03, 0x4B, 0x33, 0x84, 0x78,\n0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00' ] ||
    fail "after Alt+Left both lines read '$(clipboard)'"
xdotool key ctrl+z
copy_both
[ "$(clipboard)" = "$pasted" ] || fail "after Ctrl+Z both lines read '$(clipboard)'"
echo "paste, copy both, shift and undo work on the real clipboard"

# Two quick clicks 4 px apart across the border of two cells of the last row
# (the last inner pixel of one, the first of the next): the server pairs them
# into a double-click, yet each cell is painted black.
row_y=$((menu + grid_top + 7 * cell_pitch + cell_side / 2))
first_x=$((grid_left + cell_side - box_border - 1))
xdotool mousemove --window "$window" $((swatch_left + 3 * swatch_pitch + swatch_side / 2)) \
    $((menu + swatch_top + swatch_side / 2)) click 1 \
    mousemove --window "$window" "$first_x" "$row_y" click 1 \
    mousemove --window "$window" $((first_x + 4)) "$row_y" click 1
copy_both
painted=$'0x3C, 0x42, 0xA5, 0x81, 0xA5, 0x99, 0x42, 0xFC,\n0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0'
[ "$(clipboard)" = "$painted" ] || fail "two quick clicks across a cell border left '$(clipboard)'"
echo "two quick clicks across a cell border paint both cells"

# File > Exit with the access letters: Alt+F opens the menu, E chooses Exit.
popups() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
menu_open() { [ "$(popups)" -gt 1 ]; }
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) key alt+f
wait_for 5 menu_open || fail "Alt+F opened no menu"
xdotool key e
gone() { ! kill -0 "$app" 2>/dev/null; }
wait_for 5 gone || fail "File > Exit did not end the program"
status=0
wait "$app" || status=$?
let_go "$app"
echo "exit status $status"
exit "$status"
