#!/usr/bin/env bash
# A bank on the real program under its own Xvfb, by the keyboard alone:
# Ctrl+O and a typed path open an 8 KB file of planar tiles, Ctrl+G goes to
# sprite 37, the keyboard paints its top-left pixel Black and Ctrl+S saves.
# The file must then equal the original but for that pixel's two bits. Then
# `tilvarn FILE` opens the file as the bank from the start.
# Usage: xcb_bank.sh TILVARN
set -euo pipefail
binary=$1

. "$(dirname "$0")/harness.sh"
make_work
start_xvfb || fail "Xvfb did not start"

# 512 tiles, no byte like its neighbours; and what saving must give: in
# planes in turn, the top-left pixel Black sets bit 7 of the tile's first
# light byte and of its first dark byte, eight bytes on.
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
data = bytearray((i * 13 + i // 16) & 0xFF for i in range(8192))
open(f"{work}/bank.chr", "wb").write(data)
for at in (37 * 16, 37 * 16 + 8):
    data[at] |= 0x80
open(f"{work}/expected.chr", "wb").write(data)
PY
cp "$work/bank.chr" "$work/original.chr"

# Whether the one visible window of the program with exactly this caption is
# there; while windows come and go, a search may fail and is tried again.
shown() {
    xdotool search --all --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null | grep -q .
}
# That window given the keyboard: there is no window manager to hand it over.
focused() {
    local w
    w=$(xdotool search --all --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null | head -1) ||
        return 1
    [ -n "$w" ] && xdotool windowfocus --sync "$w" 2>/dev/null
}
windows() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$app" --name . 2>/dev/null); do
        printf '"%s" ' "$(xdotool getwindowname "$w")"
    done
}
keys_to() {
    wait_for 10 focused "$1" || fail "no window \"$1\" among: $(windows) $(tail -3 "$work/app.err")"
    shift
    xdotool "$@"
}
# Presses KEY... in the window of caption TO until one of caption SHOWN is
# there: a key that comes as a window closes may go nowhere.
press_until() {
    local shown_caption=$1 to=$2 i
    shift 2
    for i in 1 2 3 4 5; do
        keys_to "$to" key "$@"
        wait_for 2 shown "$shown_caption" && return 0
    done
    fail "no window \"$shown_caption\" after $*"
}
ended() { ! kill -0 "$app" 2>/dev/null; }

"$binary" 2>>"$work/app.err" &
app=$!
keep "$app"
press_until "Open Bank" Tilvarn ctrl+o
# The path typed whole and taken: a Return may first only close the file
# name's completer, and a slow start may lose the first keys.
opened=0
for attempt in 1 2 3 4 5; do
    keys_to "Open Bank" key ctrl+a
    keys_to "Open Bank" type --delay 5 "$work/bank.chr"
    keys_to "Open Bank" key Return
    if wait_for 3 shown "Tilvarn - bank.chr"; then
        opened=1
        break
    fi
    shown "Open Bank" || break
done
[ "$opened" -eq 1 ] || fail "no window \"Tilvarn - bank.chr\" among: $(windows)"
press_until "Go to Sprite" "Tilvarn - bank.chr" ctrl+g
keys_to "Go to Sprite" key ctrl+a
keys_to "Go to Sprite" type 37
keys_to "Go to Sprite" key Return
# F9 starts on the top-left cell; 4 is Black, Space paints.
press_until 'Tilvarn - bank.chr\*' "Tilvarn - bank.chr" F9 4 space Escape
press_until "Tilvarn - bank.chr" 'Tilvarn - bank.chr\*' ctrl+s
cmp -l "$work/bank.chr" "$work/expected.chr" ||
    fail "saved bank differs from the original but for sprite 37's pixel"
keys_to "Tilvarn - bank.chr" key ctrl+q
wait_for 10 ended || fail "Exit with nothing unsaved did not close at once"
let_go "$app"

# The file named on the command line is the bank.
"$binary" "$work/bank.chr" 2>>"$work/app.err" &
app=$!
keep "$app"
keys_to "Tilvarn - bank.chr" key ctrl+q
wait_for 10 ended || fail "the window opened with a bank did not close"
let_go "$app"
echo "PASS"
