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

export XDG_RUNTIME_DIR=$(mktemp -d)
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
read -r -t 10 number <&3
export DISPLAY=:$number
xvfb=$(pgrep -n -f "Xvfb -displayfd") || true
"$binary" &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tilvarn$' | head -1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 356))

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.05; }
swatch() { click $((16 + 64 * $1 + 28)) $((menu + 292)); }
cell() { click $((16 + 24 * $2 + 12)) $((menu + 16 + 24 * $1 + 12)); }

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
click 380 $((menu + 122)) # copy the dark line
xdotool mousemove --window "$window" 390 $((menu + 124))
sleep 0.3
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
