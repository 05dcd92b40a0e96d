#!/usr/bin/env bash
# tilvarn --print png and PNG images on standard input, with no display.
# Text goes out as an image and reads back to the same lines; images written
# by ImageMagick read as the expected lines; refused images print one line.
# Usage: tests/print_png.sh path/to/tilvarn path/to/fixtures
set -uo pipefail
binary=$1
fixtures=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    failures=$((failures + 1))
    echo "FAIL $*"
}
tilvarn() { timeout -k 2 10 env -i PATH="$PATH" HOME="$work" LC_ALL=C.UTF-8 "$binary" "$@"; }

# Out and back: the image of a text reads back to the text's own lines.
round_trip() { # round_trip NAME FILE
    local name=$1 input=$2
    if ! tilvarn --print png <"$input" >"$work/out.png" 2>"$work/err"; then
        fail "$name: --print png failed: $(cat "$work/err")"
        return
    fi
    # 8 x 8, grey levels, never a palette.
    local kind
    kind=$(identify -format '%w %h %[type] %[bit-depth]' "$work/out.png" 2>&1)
    [ "$kind" = "8 8 Grayscale 8" ] || [ "$kind" = "8 8 Bilevel 8" ] ||
        fail "$name: the image is '$kind'"
    [ "$(head -c 26 "$work/out.png" | tail -c 1 | od -An -tu1 | tr -d ' ')" != 3 ] ||
        fail "$name: the PNG is indexed"
    local from_text from_image
    from_text=$(tilvarn --print c <"$input")
    from_image=$(tilvarn --print c <"$work/out.png")
    if [ "$from_image" = "$from_text" ] && [ -n "$from_text" ]; then
        echo "ok   $name"
    else
        fail "$name: the image reads '$from_image', the text '$from_text'"
    fi
}
printf '.db $3C, $42, $A5, $81, $A5, $99, $42, $3C\n.db $FF, 0, 0, 0, 0, 0, 0, $FF\n' >"$work/ghost.s"
printf '%s\n' '1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16' >"$work/interleaved.txt"
printf '%s\n' '$00 $00 $00 $00 $00 $00 $00 $00 $00 $00 $00 $00 $00 $00 $00 $00' >"$work/blank.txt"
round_trip "planar tile" "$work/ghost.s"
round_trip "interleaved tile" "$work/interleaved.txt"
round_trip "graphics rows" "$fixtures/gb-graphics-rows.asm"
round_trip "all white" "$work/blank.txt"

# One plane is the light plane of the image.
one=$(printf '%s' 'db 255,0,0,0,0,0,0,1' | tilvarn --print png | tilvarn --print z80)
expected=$'.db $FF, $00, $00, $00, $00, $00, $00, $01\n.db $00, $00, $00, $00, $00, $00, $00, $00'
[ "$one" = "$expected" ] && echo "ok   one plane" || fail "one plane reads '$one'"

# Images from another program's PNG writer: STATUS, standard output and
# standard error exactly.
row() { # row NAME STATUS STDOUT STDERR IMAGE [ARGUMENTS, else --print c]
    local name=$1 status=$2 out=$3 err=$4 image=$5
    shift 5
    [ $# -gt 0 ] || set -- --print c
    tilvarn "$@" <"$image" >"$work/out" 2>"$work/err"
    local got=$?
    local problems=()
    [ "$got" -eq "$status" ] || problems+=("exit status $got, expected $status")
    [ "$(cat "$work/out")" = "$out" ] || problems+=("standard output '$(cat "$work/out")'")
    [ "$(cat "$work/err")" = "$err" ] || problems+=("standard error '$(cat "$work/err")'")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
    else
        fail "$name: $(IFS=';'; echo "${problems[*]}")"
    fi
}
zero=', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00'
convert -size 8x8 xc:white -fill '#AAAAAA' -draw 'point 1,0' -fill '#555555' \
    -draw 'point 2,0' -fill black -draw 'point 3,0' "$work/levels.png"
row "the written levels" 0 "0x50$zero,"$'\n'"0x30$zero" "" "$work/levels.png"
# A four-shade green palette, enlarged eight times: lightest White, darkest Black.
convert -size 8x8 xc:'#D4ECB0' -fill '#86B45E' -draw 'point 0,0' -fill '#3A6E44' \
    -draw 'point 1,0' -fill '#0E2A1C' -draw 'point 2,0' -scale 800% "$work/green.png"
row "green shades, 64 x 64" 0 "0xA0$zero,"$'\n'"0x60$zero" "" "$work/green.png"
convert -size 8x8 xc:none -fill black -draw 'point 0,0' -draw 'point 7,7' PNG32:"$work/alpha.png"
row "transparency is White" 0 "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,"$'\n'"0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01" \
    "" "$work/alpha.png"
convert -size 10x8 xc:white "$work/wide.png"
row "10 x 8" 1 "" "tilvarn: the image is 10 × 8 pixels, not 8 × 8" "$work/wide.png"
convert -size 8x8 xc:white -fill red -draw 'point 0,0' -fill lime -draw 'point 1,0' \
    -fill blue -draw 'point 2,0' -fill black -draw 'point 3,0' -fill gray -draw 'point 4,0' "$work/six.png"
row "six colours" 1 "" "tilvarn: the image has 6 colours; a sprite has at most 4" "$work/six.png"
# Five 16-bit greys, two once reduced to 8 bits: counted as the file has them.
convert -size 8x8 xc:'#000000000000' -fill '#000100010001' -draw 'point 0,0' \
    -fill '#000200020002' -draw 'point 1,0' -fill '#FFFEFFFEFFFE' -draw 'point 2,0' \
    -fill '#FFFFFFFFFFFF' -draw 'point 3,0' -colorspace gray -depth 16 "$work/five16.png"
row "five 16-bit greys" 1 "" "tilvarn: the image has 5 colours; a sprite has at most 4" "$work/five16.png"
# An 8 x 8 greyscale image whose data inflates to 16 MB.
python3 - "$work/inflates.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
header = struct.pack('>IIBBBBB', 8, 8, 8, 0, 0, 0, 0)
open(sys.argv[1], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                              chunk(b'IDAT', zlib.compress(bytes(16 << 20))) + chunk(b'IEND', b''))
PY
row "data past its size" 1 "" "tilvarn: the PNG image is damaged or incomplete" "$work/inflates.png"
head -c 60 "$work/levels.png" >"$work/cut.png"
row "cut short" 1 "" "tilvarn: the PNG image is damaged or incomplete" "$work/cut.png"
{ head -c 8 "$work/levels.png"; head -c $((1024 * 1024)) /dev/zero; } >"$work/big.png"
row "over 1 MB" 1 "" "tilvarn: the image file is larger than 1 MB" "$work/big.png"

# Sheets: sides of whole tiles that are no sprite, one pixel a cell, tiles
# row by row; one mapping of colours to greys for all of them.
convert -size 8x8 xc:white -fill black -draw 'point 0,0' \( -size 8x8 xc:white \) \
    \( -size 8x8 xc:white -fill '#555555' -draw 'point 7,7' \) +append "$work/row.png"
convert "$work/row.png" \( -size 24x8 xc:black \) -append "$work/sheet.png"
white=$'.db $00, $00, $00, $00, $00, $00, $00, $00\n.db $00, $00, $00, $00, $00, $00, $00, $00'
black=$'.db $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF\n.db $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF'
row "sheet, every tile" 0 $'.db $80, $00, $00, $00, $00, $00, $00, $00\n.db $80, $00, $00, $00, $00, $00, $00, $00\n\n'"$white"$'\n\n.db $00, $00, $00, $00, $00, $00, $00, $00\n.db $00, $00, $00, $00, $00, $00, $00, $01\n\n'"$black"$'\n\n'"$black"$'\n\n'"$black" \
    "" "$work/sheet.png" --print z80 --all
row "sheet, tile 2" 0 "0x00$zero,"$'\n'"0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01" "" "$work/sheet.png" --print c --tile 2
row "sheet, past its last tile" 1 "" "tilvarn: there is no tile 6: there are 6 tiles, from 0" "$work/sheet.png" --print c --tile 6
row "sheet, none chosen" 1 "" "tilvarn: found 6 tiles; choose one with --tile N, or print them all with --all" "$work/sheet.png"
convert "$work/sheet.png" -scale 200% "$work/sheet2x.png"
row "sheet enlarged: 48 x 32, one pixel a cell" 1 "" "tilvarn: found 24 tiles; choose one with --tile N, or print them all with --all" "$work/sheet2x.png"
convert "$work/row.png" -fill red -draw 'point 23,0' -fill lime -draw 'point 22,0' "$work/five.png"
row "sheet of five colours" 1 "" "tilvarn: the image has 5 colours; a sprite has at most 4" "$work/five.png" --print c --all
convert "$work/sheet.png" BMP3:"$work/sheet.bmp"
row "BMP sheet, tile 2" 0 "0x00$zero,"$'\n'"0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01" "" "$work/sheet.bmp" --print c --tile 2

# Other image formats, known by their signatures: BMP and GIF read as PNG
# does, a GIF by its first frame; JPEG and anything else that is no text are
# refused.
convert -size 8x8 xc:white -fill '#AAAAAA' -draw 'point 1,0' -fill '#555555' \
    -draw 'point 2,0' -fill black -draw 'point 3,0' -scale 300% BMP3:"$work/levels.bmp"
row "BMP, 24 x 24" 0 "0x50$zero,"$'\n'"0x30$zero" "" "$work/levels.bmp"
convert -size 8x8 xc:white -fill black -draw 'point 0,0' -draw 'point 7,7' -type TrueColorAlpha \
    BMP:"$work/alpha.bmp"
row "BMP with alpha" 0 "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,"$'\n'"0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01" \
    "" "$work/alpha.bmp"
convert -size 10x8 xc:white BMP3:"$work/wide.bmp"
row "BMP, 10 x 8" 1 "" "tilvarn: the image is 10 × 8 pixels, not 8 × 8" "$work/wide.bmp"
# Two frames: the second would read as another tile.
convert -size 8x8 xc:'#D4ECB0' -fill '#86B45E' -draw 'point 0,0' -fill '#3A6E44' \
    -draw 'point 1,0' -fill '#0E2A1C' -draw 'point 2,0' \
    \( -size 8x8 xc:black \) -scale 200% "$work/frames.gif"
[ "$(identify "$work/frames.gif" | wc -l)" = 2 ] || fail "frames.gif has not two frames"
row "GIF, first frame" 0 "0xA0$zero,"$'\n'"0x60$zero" "" "$work/frames.gif"
convert -size 8x8 xc:none -fill black -draw 'point 0,0' -draw 'point 7,7' "$work/alpha.gif"
row "GIF transparency is White" 0 "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,"$'\n'"0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01" \
    "" "$work/alpha.gif"
convert "$work/six.png" "$work/six.gif"
row "GIF, six colours" 1 "" "tilvarn: the image has 6 colours; a sprite has at most 4" "$work/six.gif"
convert -size 1025x8 xc:white "$work/huge.gif"
row "GIF over the size limit" 1 "" "tilvarn: the image is 1025 × 8 pixels, larger than 1024 × 1024" "$work/huge.gif"
# Qt would make up the missing pixels of a file cut short.
convert "$work/green.png" "$work/green.gif"
for cut in 4 12; do
    head -c -$cut "$work/green.gif" >"$work/cut.gif"
    row "GIF cut $cut bytes short" 1 "" "tilvarn: the image is damaged or incomplete" "$work/cut.gif"
done
head -c -16 "$work/levels.bmp" >"$work/cut.bmp"
row "BMP cut short" 1 "" "tilvarn: the image is damaged or incomplete" "$work/cut.bmp"
convert "$work/levels.png" -quality 100 "$work/levels.jpg"
row "JPEG" 1 "" "tilvarn: the image is a JPEG, whose colours are not exact" "$work/levels.jpg"
convert "$work/levels.png" "$work/levels.tiff"
row "TIFF" 1 "" "tilvarn: not an image Tilvarn can read" "$work/levels.tiff"
printf 'db 1,2,3,4\0005,6,7,8\n' >"$work/nul.s"
row "text with a NUL" 1 "" "tilvarn: not an image Tilvarn can read" "$work/nul.s"

echo "$failures failed"
[ "$failures" -eq 0 ]
