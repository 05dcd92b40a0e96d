#!/usr/bin/env bash
# Images on the real program under its own Xvfb. Drops over XDND: a second
# program (DRAG_SOURCE) drags a file's URL while xdotool moves the pointer.
# A PNG written by ImageMagick, then a text file, are taken and change the
# sprite; two files at once are refused, the pointer says so before the
# release, and the sprite stays as it was. A text of many tiles opens the
# tile picker, driven by keys. Then Copy as Image puts a PNG and
# the lines on the real CLIPBOARD, and that PNG alone pastes back. The sprite
# is read back through Copy Both Lines on the CLIPBOARD.
# Usage: xcb_images.sh TILVARN DRAG_SOURCE LAYOUT_ENV
set -euo pipefail
binary=$1
source_program=$2
layout=$3
eval "$("$layout")"

. "$(dirname "$0")/harness.sh"
make_work
start_xvfb || fail "Xvfb did not start"

# White, then the written levels of Light Gray, Dark Gray and Black along the
# top row; the rest white. Made by another program's PNG writer.
convert -size 8x8 xc:white -fill '#AAAAAA' -draw 'point 1,0' -fill '#555555' \
    -draw 'point 2,0' -fill black -draw 'point 3,0' "$work/tile.png"
printf '.db $3C, $42, $A5, $81, $A5, $99, $42, $3C\n.db $FF, 0, 0, 0, 0, 0, 0, $FF\n' >"$work/ghost.s"

start_window "$binary" # also X, Y
# The z80 lines: one line each, the same in every version.
xdotool key F6
# The middle of a grid cell, in screen coordinates.
target_x=$((X + grid_left + 3 * cell_pitch + cell_side / 2))
target_y=$((Y + menu + grid_top + 3 * cell_pitch + cell_side / 2))

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is_not() { [ "$(clipboard)" != "$1" ]; }
# The two lines, through Copy Both Lines.
lines() {
    local before offerer
    before=$(clipboard)
    printf 'stale' | xclip -selection clipboard -loops 1 -quiet 2>/dev/null &
    offerer=$!
    keep "$offerer"
    wait_for 5 clipboard_is_not "$before" || fail "xclip did not take the CLIPBOARD"
    wait "$offerer" || true
    let_go "$offerer"
    xdotool windowfocus --sync "$window" key ctrl+shift+c
    wait_for 5 clipboard_is_not stale || fail "Ctrl+Shift+C copied nothing"
    clipboard
}

said() { grep -qx "$1" "$work/source.out"; }
# drag EXPECTED_ACTION [--accept-here] FILE...: presses on the drag source,
# moves onto the grid, waits until the source reports the answer of the
# window under the pointer, runs the command in $meanwhile if any, and
# releases.
meanwhile=''
drag() {
    local expected=$1
    shift
    : >"$work/source.out"
    "$source_program" "$@" >"$work/source.out" &
    source_pid=$!
    keep "$source_pid"
    timeout 10 xdotool search --sync --onlyvisible --pid "$source_pid" --name '^drag source$' >/dev/null ||
        fail "the drag source never mapped"
    xdotool mousemove 50 50 mousedown 1 mousemove 55 55
    xdotool mousemove "$target_x" "$target_y"
    wait_for 5 said "action $expected" || fail "the pointer over the grid never showed '$expected' ($(tr '\n' ' ' <"$work/source.out"))"
    [ -z "$meanwhile" ] || $meanwhile
    xdotool mousemove $((target_x + 2)) $((target_y + 2)) mouseup 1
    wait_for 5 said "result $expected" || fail "the drop ended as '$(tail -1 "$work/source.out")', not '$expected'"
}
end_drag() {
    kill "$source_pid"
    wait "$source_pid" 2>/dev/null || true
    let_go "$source_pid"
}
lines_are_not() { [ "$(lines)" != "$1" ]; }

empty=$(lines)
echo "at start: $(echo "$empty" | tr '\n' '|')"

drag copy "$work/tile.png"
wait_for 5 said "finished copy" || fail "the window did not finish the PNG's drop as a copy"
wait_for 5 lines_are_not "$empty" || fail "the dropped PNG changed nothing"
end_drag
from_png=$(lines)
expected=$'.db $50, $00, $00, $00, $00, $00, $00, $00\n.db $30, $00, $00, $00, $00, $00, $00, $00'
[ "$from_png" = "$expected" ] || fail "after the PNG drop the lines read '$from_png'"
echo "PNG dropped: $(echo "$from_png" | tr '\n' '|')"

drag copy "$work/ghost.s"
wait_for 5 lines_are_not "$from_png" || fail "the dropped text changed nothing"
end_drag
from_text=$(lines)
expected=$'.db $3C, $42, $A5, $81, $A5, $99, $42, $3C\n.db $FF, $00, $00, $00, $00, $00, $00, $FF'
[ "$from_text" = "$expected" ] || fail "after the text drop the lines read '$from_text'"
echo "text dropped: $(echo "$from_text" | tr '\n' '|')"

# The source takes the drag over its own window, so the window's refusal
# shows as the action turning to "ignore" over the grid.
drag ignore --accept-here "$work/tile.png" "$work/ghost.s"
end_drag
[ "$(lines)" = "$from_text" ] || fail "two dropped files changed the sprite to '$(lines)'"
echo "two files refused"

# A file deleted after the window took the drag, before the drop: the window
# tells the source it took nothing, and the sprite stays.
cp "$work/ghost.s" "$work/going.s"
meanwhile="rm $work/going.s"
drag copy "$work/going.s"
meanwhile=''
wait_for 5 grep -q '^finished' "$work/source.out" || fail "the window never finished the drop"
said "finished ignore" || fail "the drop of a deleted file was $(grep '^finished' "$work/source.out")"
end_drag
[ "$(lines)" = "$from_text" ] || fail "a deleted file changed the sprite to '$(lines)'"
echo "a file deleted before the drop refused"

# A text of 40 tiles, byte j of tile i being (i + 17 j) mod 256, a line of
# each plane in turn: the picker opens over the window, keys choose tile 37
# and Enter pastes it; dropped again, Escape leaves the sprite as it was.
python3 -c 'print("\n".join("db " + ",".join(str((i + 17 * j) % 256) for j in range(p, p + 8)) for i in range(40) for p in (0, 8)))' >"$work/bank.s"
plane_line() { # plane_line TILE FIRST: the z80 line of 8 bytes of the bank's tile
    local line='.db ' k
    for ((k = 0; k < 8; k++)); do
        line+=$(printf '$%02X' $((($1 + 17 * ($2 + k)) % 256)))
        [ $k -eq 7 ] || line+=', '
    done
    echo "$line"
}
pick() { # pick KEY...: drops the tiles and presses the keys in the picker
    drag copy "$work/bank.s"
    wait_for 5 said "finished copy" || fail "the window did not finish the bank's drop as a copy"
    local picker
    picker=$(timeout 10 xdotool search --sync --onlyvisible --name '^Choose a Tile$' | head -1) ||
        fail "the dropped bank opened no picker"
    xdotool windowfocus --sync "$picker" key --delay 50 "$@"
    wait_for 5 picker_gone "$picker" || fail "the picker stayed open after $*"
    end_drag
}
picker_gone() { ! xdotool search --onlyvisible --name '^Choose a Tile$' >/dev/null 2>&1; }
pick End Left Left Return
from_bank=$(lines)
expected="$(plane_line 37 0)"$'\n'"$(plane_line 37 8)"
[ "$from_bank" = "$expected" ] || fail "tile 37 of the bank reads '$from_bank'"
echo "tile 37 of a bank picked: $(echo "$from_bank" | tr '\n' '|')"
pick Right Right Escape
[ "$(lines)" = "$from_bank" ] || fail "Escape in the picker changed the sprite to '$(lines)'"
echo "Escape in the picker left the sprite"

# Copy as Image (Alt+E, then its access letter M) on the real clipboard: a
# PNG that reads as the sprite, and the lines as text.
xdotool windowfocus --sync "$window" key F8 alt+e
popups() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
menu_open() { [ "$(popups)" -gt 1 ]; }
wait_for 5 menu_open || fail "Alt+E opened no menu"
before=$(clipboard)
xdotool key m
wait_for 5 clipboard_is_not "$before" || fail "Copy as Image copied nothing"
targets=$(xclip -o -selection clipboard -t TARGETS)
grep -qx 'image/png' <<<"$targets" || fail "no image/png among the targets: $targets"
xclip -o -selection clipboard -t image/png >"$work/copied.png"
[ "$(identify -format '%w %h %[type]' "$work/copied.png")" = "8 8 Grayscale" ] ||
    fail "the copied image is $(identify "$work/copied.png")"
as_c=$(clipboard)
[ "$("$binary" --print c <"$work/copied.png")" = "$as_c" ] ||
    fail "the copied image reads '$("$binary" --print c <"$work/copied.png")', the text '$as_c'"
echo "Copy as Image: a grey 8 x 8 PNG and the lines"

# The image alone on the clipboard pastes back, after New.
xdotool key ctrl+n
cleared=$(lines)
[ "$cleared" != "$as_c" ] || fail "New left the sprite"
xclip -selection clipboard -t image/png -loops 1 -quiet -i "$work/copied.png" 2>/dev/null &
offerer=$!
keep "$offerer"
image_offered() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx image/png; }
wait_for 5 image_offered || fail "xclip did not offer the image"
xdotool windowfocus --sync "$window" key ctrl+v
offer_read() { ! kill -0 "$offerer" 2>/dev/null; }
wait_for 5 offer_read || fail "Ctrl+V did not read the image"
wait "$offerer" 2>/dev/null || true
[ "$(lines)" = "$as_c" ] || fail "the pasted image gave '$(lines)'"
echo "the copied image pastes back"

# A PNG under the byte limit whose 8 x 8 pixels come with data that inflates
# to about a gigabyte: refused, and the window answers as soon as it has the
# file, by drop or by paste. What is bounded is the processor time the program
# spends meanwhile, the half second the window may take: unlike the time on
# the clock, a loaded machine does not move it.
python3 - "$work/bomb.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
zeros = bytes(1 << 20)
c = zlib.compressobj(9)
# After a full flush a block refers to nothing before it, so one megabyte's
# blocks repeat; the checksum of n zeros is n mod 65521 over 1.
head = c.compress(zeros) + c.flush(zlib.Z_FULL_FLUSH)
megabyte = c.compress(zeros) + c.flush(zlib.Z_FULL_FLUSH)
end = c.flush()[:-4]
repeats = 1000
stream = head + megabyte * repeats + end + struct.pack('>I', (((repeats + 1 << 20) % 65521) << 16) | 1)
header = struct.pack('>IIBBBBB', 8, 8, 8, 0, 0, 0, 0)
open(sys.argv[1], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                              chunk(b'IDAT', stream) + chunk(b'IEND', b''))
PY
[ "$(stat -c %s "$work/bomb.png")" -le $((1024 * 1024)) ] || fail "the inflating PNG is over 1 MB"
most_ticks=$(($(getconf CLK_TCK) / 2))
now() { date +%s%3N; }
ticks() { sed 's/^.*) //' "/proc/$app/stat" | awk '{print $12 + $13}'; } # user + system

dropped_at='' ticks_at=''
mark() {
    dropped_at=$(now)
    ticks_at=$(ticks)
}
meanwhile=mark
drag copy "$work/bomb.png"
meanwhile=''
wait_for 20 grep -q '^finished' "$work/source.out" || fail "the window never finished the drop"
answered=$(($(now) - dropped_at))
spent=$(($(ticks) - ticks_at))
end_drag
echo "inflating PNG dropped: the window answered after ${answered} ms, ${spent} ticks of processor time"
[ "$spent" -le "$most_ticks" ] || fail "the window spent ${spent} ticks over the dropped PNG"
[ "$(lines)" = "$as_c" ] || fail "the dropped PNG changed the sprite to '$(lines)'"

line_shot() {
    import -window "$window" -crop "${data_light[2]}x${data_light[3]}+${data_light[0]}+$((menu + data_light[1]))" \
        +repage rgb:- | md5sum
}
line_changed_from() { [ "$(line_shot)" != "$1" ]; }
xclip -selection clipboard -t image/png -loops 1 -quiet -i "$work/bomb.png" 2>/dev/null &
offerer=$!
keep "$offerer"
wait_for 5 image_offered || fail "xclip did not offer the inflating PNG"
line=$(line_shot)
ticks_at=$(ticks)
xdotool windowfocus --sync "$window" key ctrl+v
wait_for 20 offer_read || fail "Ctrl+V did not read the inflating PNG"
wait "$offerer" 2>/dev/null || true
let_go "$offerer"
# The transfer is done: the window now has the file, and a format key shows
# when it is free again.
start=$(now)
xdotool key F6
wait_for 20 line_changed_from "$line" || fail "the window did not redraw after the pasted PNG"
answered=$(($(now) - start))
spent=$(($(ticks) - ticks_at))
echo "inflating PNG pasted: the window answered ${answered} ms after F6, ${spent} ticks of processor time"
[ "$spent" -le "$most_ticks" ] || fail "the window spent ${spent} ticks over the pasted PNG"
xdotool key F8
[ "$(lines)" = "$as_c" ] || fail "the pasted PNG changed the sprite to '$(lines)'"
