#!/usr/bin/env bash
# Regenerates docs/screenshot.png: the real window under Xvfb with a small
# sprite painted through ordinary clicks.
# Usage: tools/screenshot.sh [path/to/tilvarn]   (needs xvfb, xdotool, imagemagick)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/tilvarn}
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done

layout=$(dirname "$binary")/tests/layout_env
[ -x "$layout" ] || { echo "$layout is missing: build the project first" >&2; exit 1; }
eval "$("$layout")"

. tests/harness.sh
make_work
start_xvfb
start_window "$binary"

# The program handles the clicks in the order the X server delivers them.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
swatch() { click $((swatch_left + swatch_pitch * $1 + swatch_side / 2)) $((menu + swatch_top + swatch_side / 2)); }
cell() { click $((grid_left + cell_pitch * $2 + cell_side / 2)) $((menu + grid_top + cell_pitch * $1 + cell_side / 2)); }

# A small ghost: rows of greys, 0 white .. 3 black.
sprite=(
    "0 0 3 3 3 3 0 0"
    "0 3 2 2 2 2 3 0"
    "3 2 0 1 2 0 1 3"
    "3 2 0 3 2 0 3 3"
    "3 2 2 2 2 2 2 3"
    "3 1 1 1 1 1 1 3"
    "3 1 3 1 1 3 1 3"
    "3 3 0 3 3 0 3 3"
)
for grey in 1 2 3; do
    swatch "$grey"
    for row in {0..7}; do
        read -r -a greys <<<"${sprite[$row]}"
        for column in {0..7}; do
            [ "${greys[$column]}" -eq "$grey" ] && cell "$row" "$column"
        done
    done
done
swatch 2
xdotool key F7
read -r left top width height <<<"${data_dark[*]}"
click $((left + width / 2)) $((menu + top + height / 2)) # copy the dark line
# Resting on the field, the pointer brings up its hint in the status bar:
# once that shows, every click before it has been handled too.
shot() { import -window "$window" rgb:- | md5sum; }
before=$(shot)
xdotool mousemove --window "$window" $((left + width / 2 + 10)) $((menu + top + height / 2 + 2))
changed() { [ "$(shot)" != "$before" ]; }
wait_for 5 changed || { echo "the status bar never changed" >&2; exit 1; }
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
