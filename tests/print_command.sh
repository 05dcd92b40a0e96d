#!/usr/bin/env bash
# tilvarn --print, one row per case: what goes in on standard input, the
# arguments, and the exit status, standard output and standard error exactly.
# No display server runs here, and none is needed.
# Usage: tests/print_command.sh path/to/tilvarn path/to/fixtures
set -uo pipefail
binary=$1
fixtures=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# File arguments are named from here.
cd "$work" || exit 1

# row NAME STATUS STDOUT STDERR INPUT [VAR=value ...] -- [ARGUMENT ...]
# STDOUT, STDERR and INPUT are printf %b texts ("" for none); an INPUT of
# @NAME is the fixture of that name, one of <PATH that file. Output that is not empty ends in a line
# break, added here. STDOUT=closed among the variables runs the program with
# its standard output closed.
row() {
    local name=$1 status=$2 out=$3 err=$4 input=$5
    shift 5
    local vars=() closed=0
    while [ "$1" != -- ]; do
        if [ "$1" = STDOUT=closed ]; then closed=1; else vars+=("$1"); fi
        shift
    done
    shift
    if [[ $input == @* ]]; then
        cp "$fixtures/${input#@}" "$work/in"
    elif [[ $input == \<* ]]; then
        cp "${input#<}" "$work/in"
    else
        printf '%b' "$input" >"$work/in"
    fi
    [ -z "$out" ] || out+='\n'
    [ -z "$err" ] || err+='\n'
    printf '%b' "$out" >"$work/out.expected"
    printf '%b' "$err" >"$work/err.expected"
    local run=(timeout -k 2 10 env -i PATH="$PATH" HOME="$work" LC_ALL=C.UTF-8 "${vars[@]}"
        "$binary" "$@")
    if [ "$closed" -eq 1 ]; then
        : >"$work/out"
        "${run[@]}" <"$work/in" 2>"$work/err" >&-
    else
        "${run[@]}" <"$work/in" >"$work/out" 2>"$work/err"
    fi
    local got=$?
    local problems=()
    [ "$got" -eq "$status" ] || problems+=("exit status $got, expected $status")
    cmp -s "$work/out" "$work/out.expected" || problems+=("standard output differs")
    cmp -s "$work/err" "$work/err.expected" || problems+=("standard error differs")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
    else
        failures=$((failures + 1))
        echo "FAIL $name: $(IFS=';'; echo "${problems[*]}")"
        diff "$work/out.expected" "$work/out" | sed 's/^/  stdout /'
        diff "$work/err.expected" "$work/err" | sed 's/^/  stderr /'
    fi
}

one_to_16='1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16'
z80_plane='.db $01, $02, $03, $04, $05, $06, $07, $08'
lantern_c='0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C,\n0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C'
planar_c='0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,\n0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10'
interleaved_c='0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F,\n0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10'
counted='; select one tile (16 bytes) or one plane (8 bytes)'
help='see '"'"'tilvarn --help'"'"

# Readings, as Paste reads them.
row "one plane, z80"                 0 "$z80_plane" "" '.db 1,2,3,4,5,6,7,8' -- --print z80
row "one plane, 68k"                 0 'dc.b $3C, $66, $DB, $FF, $81, $C3, $7E, $3C' "" @zx-udg.asm -- --print 68k
row "two lines of 8 are planar"      0 "$planar_c" "" '1 2 3 4 5 6 7 8\n9 10 11 12 13 14 15 16' -- --print c
row "one line of 16 is interleaved"  0 "$interleaved_c" "" "$one_to_16" -- --print c
row "graphics rows"                  0 "$lantern_c" "" @gb-graphics-rows.asm -- --print c
row "tile, z80, CRLF"                0 '.db $01, $02, $03, $04, $05, $06, $07, $08\n.db $09, $0A, $0B, $0C, $0D, $0E, $0F, $10' "" \
    '.db 1,2,3,4,5,6,7,8\r\n.db 9,10,11,12,13,14,15,16\r\n' -- --print z80
row "octal inside braces"            0 '0x08, 0x09, 0xFF, 0x00, 0x00, 0x07, 0x40, 0x10' "" \
    '{010, 011, 0377, 00, 0, 07, 0100, 0x10}' -- --print c
row "--layout planar"                0 "$planar_c" "" "$one_to_16" -- --print c --layout planar
row "--layout=interleaved"           0 "$planar_c" "" '1 9 2 10 3 11 4 12\n5 13 6 14 7 15 8 16' -- --print=c --layout=interleaved
row "layout given, graphics rows"    0 "$lantern_c" "" @gb-graphics-rows.asm -- --layout planar --print c
row "the largest text"               0 "$z80_plane" "" "$(printf '%-4096s' '1,2,3,4,5,6,7,8')" -- --print z80
row "no display needed"              0 "$z80_plane" "" '1,2,3,4,5,6,7,8' DISPLAY=:987 WAYLAND_DISPLAY=gone-1 -- --print z80
row "another locale"                 0 '.db $FF, $FF, $01, $02, $03, $04, $05, $06' "" 'DEFB 0XFF, 0FFH, 1,2,3,4,5,6' LC_ALL=tr_TR.UTF-8 -- --print z80
# Whole source files and other languages' notations.
row "BASIC DATA lines"               0 "$lantern_c" "" @basic-data.bas -- --print c
row "#define with casts"             0 "$lantern_c" "" @c-define.h -- --print c
row "Python list"                    0 "$lantern_c" "" @python-list.py -- --print c
row "sections and exports"           0 "$lantern_c" "" @nes-segment.s -- --print c
row "a Go composite literal"         0 "$lantern_c" "" @go-literal.go -- --print c
row "ACME !byte after a lone label"  0 "$lantern_c" "" @acme-byte.a -- --print c
row "a tile of four bit planes"      1 "" 'tilvarn: found 32 bytes: a tile of four bit planes, as the SNES or Master System use; Tilvarn draws two' @four-planes.asm -- --print c
row "@ binary"                       0 'dc.b $3C, $66, $DB, $FF, $81, $C3, $7E, $3C' "" @at-binary.asm -- --print 68k

# Text saved with a byte-order mark: UTF-8, and UTF-16 either way round.
utf16() { # utf16 LE|BE FILE: FILE's text in UTF-16 with its mark
    if [ "$1" = LE ]; then printf '\xff\xfe'; else printf '\xfe\xff'; fi
    iconv -f UTF-8 -t "UTF-16$1" "$2"
}
printf '\xef\xbb\xbf' | cat - "$fixtures/nes-tile.s" >"$work/utf8.s"
utf16 LE "$fixtures/nes-tile.s" >"$work/utf16le.s"
utf16 BE "$fixtures/nes-tile.s" >"$work/utf16be.s"
printf '%-4096s' '1,2,3,4,5,6,7,8' >"$work/largest.txt"
utf16 LE "$work/largest.txt" >"$work/largest16.txt"
printf '%-4097s' '1,2,3,4,5,6,7,8' >"$work/long.txt"
utf16 BE "$work/long.txt" >"$work/long16.txt"
printf '; \xc3\xa9t\xc3\xa9\n.db 1,2,3,4,5,6,7,\xe2\x82\xac\n' >"$work/euro.s"
utf16 LE "$work/euro.s" >"$work/euro16.s"
row "UTF-8 with its mark"            0 "$lantern_c" "" "<$work/utf8.s" -- --print c
row "UTF-16LE with its mark"         0 "$lantern_c" "" "<$work/utf16le.s" -- --print c
row "UTF-16BE with its mark"         0 "$lantern_c" "" "<$work/utf16be.s" -- --print c
row "the largest text, UTF-16"       0 "$z80_plane" "" "<$work/largest16.txt" -- --print z80
row "over 4 KB, UTF-16"              1 "" 'tilvarn: the text is over 4 KB, too long for a sprite' "<$work/long16.txt" -- --print c
row "UTF-16 beyond ASCII"            1 "" 'tilvarn: "\xe2\x82\xac" is not a number' "<$work/euro16.s" -- --print c

# Refusals: the reason Paste gives, after "tilvarn: ".
row "two tiles"                      1 "" "tilvarn: found 32 bytes$counted" @two-tiles.c -- --print c
row "incbin"                         1 "" 'tilvarn: the data is in the file "gfx/lantern.2bpp"' @incbin.asm -- --print c
row "not a number"                   1 "" 'tilvarn: "0x1G" is not a number' '0x1G, 0, 0, 0, 0, 0, 0, 0' -- --print c
row "does not fit"                   1 "" 'tilvarn: "300" does not fit in a byte' '300' -- --print c
row "short graphics row"             1 "" 'tilvarn: graphics rows need 8 pixels, found 7' 'dw `0123321' -- --print c
row "right-to-left override escaped" 1 "" 'tilvarn: "\\u202E1" is not a number' '\xe2\x80\xae1, 2' -- --print c
row "layout needs one tile"          1 "" 'tilvarn: found 8 bytes; select one tile (16 bytes)' '1,2,3,4,5,6,7,8' -- --print c --layout interleaved
row "no text"                        1 "" 'tilvarn: standard input holds no text' ' \n\t\n' -- --print c
row "over 4 KB"                      1 "" 'tilvarn: the text is over 4 KB, too long for a sprite' "$(printf '%-4097s' '1,2,3,4,5,6,7,8')" -- --print c
row "output cannot be written"       1 "" 'tilvarn: cannot write to standard output: Bad file descriptor' '1,2,3,4,5,6,7,8' \
    STDOUT=closed -- --print c

# Arguments it does not understand.
row "unknown format"                 2 "" "tilvarn: unknown format 'asm' for --print ('tilvarn --print list' names them); $help" '' -- --print asm
row "format missing"                 2 "" "tilvarn: option '--print' needs a value; $help" '' -- --print
row "unknown layout"                 2 "" "tilvarn: unknown layout 'gb' for --layout (any, interleaved, planar or 1bpp); $help" '' -- --print c --layout gb
# Arguments are quoted as pasted words are: escapes for what a terminal would
# act on or reorder, raw bytes that are not UTF-8 as \x.
row "unknown format, escaped"        2 "" "tilvarn: unknown format '\\\\u001B]0;owned\\\\u0007\\\\u202Ec' for --print ('tilvarn --print list' names them); $help" '' -- --print $'\e]0;owned\a\u202ec'
row "unknown layout, escaped"        2 "" "tilvarn: unknown layout 'gb\\\\x89\\\\u000A' for --layout (any, interleaved, planar or 1bpp); $help" '' -- --print c --layout $'gb\x89\n'
row "file name escaped"              1 "" "tilvarn: cannot read '\\\\u001B[2Jtile.s': No such file or directory" '' -- --print c $'\e[2Jtile.s'
row "layout without --print"         2 "" "tilvarn: --layout needs --print; $help" '' -- --layout planar
row "no such file"                   1 "" "tilvarn: cannot read 'tile.s': No such file or directory" '' -- --print c tile.s
row "a second file"                  2 "" "tilvarn: unknown argument 'b.s'; $help" '' -- --print c a.s b.s
row "--tile and --all"               2 "" "tilvarn: --tile and --all cannot go together; $help" '' -- --print c --tile 1 --all
row "--tile not a number"            2 "" "tilvarn: --tile takes a tile number from 0, not '-1'; $help" '' -- --print c --tile=-1
row "--tile without --print"         2 "" "tilvarn: --tile needs --print; $help" '' -- --tile 3
row "-o without a name"              2 "" "tilvarn: option '-o' needs a file name; $help" '' -- --print c -o ''
row "--help still answers"           0 "$("$binary" --help)" "" '' -- --print c --help

# The kind of tile: one bit per pixel, 8 x 16, the leftmost pixel in bit 0.
one_to_32=$(seq -s, 1 32)
row "a glyph"                        0 '0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08' "" '1,2,3,4,5,6,7,8' -- --print c --layout 1bpp
row "two glyphs refused"             1 "" 'tilvarn: found 16 bytes; a one-bit tile has 8; for a tall glyph turn on 8 × 16 Sprite' "$one_to_16" -- --print c --layout 1bpp
row "an 8 x 16 glyph"                0 "$planar_c" "" "$one_to_16" -- --print c --layout 1bpp --height 16
row "8 x 16, interleaved rows"       0 "$interleaved_c,\n0x11, 0x13, 0x15, 0x17, 0x19, 0x1B, 0x1D, 0x1F,\n0x12, 0x14, 0x16, 0x18, 0x1A, 0x1C, 0x1E, 0x20" "" "$one_to_32" -- --print c --height 16
row "8 x 16, planes in turn"         0 "$planar_c,\n0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,\n0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20" "" "$one_to_32" -- --print c --height 16 --layout planar
row "32 bytes in an 8 x 8 tile"      1 "" "tilvarn: found 32 bytes$counted" "$one_to_32" -- --print c
row "unknown height"                 2 "" "tilvarn: unknown value '12' for --height (8 or 16); $help" '' -- --print c --height 12
row "unknown bit order"              2 "" "tilvarn: unknown value 'le' for --bit-order (msb or lsb); $help" '' -- --print c --bit-order le
row "--height without --print"       2 "" "tilvarn: --height needs --print; $help" '' -- --height 16
# Leftmost pixel in bit 0: the image shows each byte mirrored.
"$binary" --print png --bit-order lsb -o lsb.png <<<'1,2,3,4,5,6,7,8'
row "bit 0 leftmost, as an image"    0 '0x80, 0x40, 0xC0, 0x20, 0xA0, 0x60, 0xE0, 0x10,\n0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00' "" '' -- --print c lsb.png
row "bit 0 leftmost, read back"      0 '0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,\n0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00' "" '' -- --print c --bit-order lsb lsb.png

# Files: text, raw tiles by their names' ending, and where the output goes.
printf '%b' "$one_to_16" >tile.txt
# A bank of 512 tiles, byte j of tile i being (i + 17 j) mod 256: every tile
# and every place in it differs from its neighbours.
bank_byte() { echo $((($1 + 17 * $2) % 256)); }
python3 -c 'import sys; sys.stdout.buffer.write(bytes((i + 17 * j) % 256 for i in range(512) for j in range(16)))' >bank.chr
c_line() { # c_line TILE FIRST-BYTE STEP [END]: eight bytes of the bank's tile
    local line="" k
    for ((k = 0; k < 8; k++)); do
        line+=$(printf '0x%02X' "$(bank_byte "$1" $(($2 + k * $3)))")
        [ $k -eq 7 ] || line+=', '
    done
    printf '%s%s' "$line" "${4:-}"
}
head -c 48 bank.chr >three.2bpp
cp three.2bpp three.bin
head -c 17 bank.chr >odd.chr
head -c 16 bank.chr >two.1bpp

# Raw tiles by choice, whatever the name, and a range of a larger file.
head -c 16 bank.chr >font.fnt
row "a range of a bank"              0 "$(c_line 37 0 1 ,)\n$(c_line 37 8 1)" "" '' -- --print c --offset 592 --count 1 bank.chr
row "a range through a pipe, in hex" 0 "$(c_line 37 0 1 ,)\n$(c_line 37 8 1 ,)\n\n$(c_line 38 0 1 ,)\n$(c_line 38 8 1)" "" "<$work/bank.chr" -- --print c --layout planar --offset 0x250 --count 2 --all
# A pipe cannot seek: the bytes before the offset are read and dropped.
piped=$(cat bank.chr | "$binary" --print c --layout planar --offset 592 --count 1)
if [ "$piped" = "$(printf '%b' "$(c_line 37 0 1 ,)\n$(c_line 37 8 1)")" ]; then
    echo "ok   a range through a real pipe"
else
    failures=$((failures + 1))
    echo "FAIL a range through a real pipe: $piped"
fi
row "raw glyphs of any name"         0 "$(c_line 0 8 1)" "" '' -- --print c --input raw --layout 1bpp --tile 1 font.fnt
row "no text, a layout given"        0 "$(c_line 0 0 1 ,)\n$(c_line 0 8 1)" "" "<$work/font.fnt" -- --print c --layout planar
row "no text, no layout"             1 "" 'tilvarn: not an image Tilvarn can read' "<$work/font.fnt" -- --print c
row "offset past the end"            1 "" 'tilvarn: font.fnt: offset 100 is past the end, at 16 bytes' '' -- --print c --offset 100 font.fnt
row "fewer bytes than counted"       1 "" 'tilvarn: font.fnt: found 8 bytes from offset 8; 1 tile of 16 bytes needs 16 bytes' '' -- --print c --offset 8 --count 1 font.fnt
row "offset not a number"            2 "" "tilvarn: --offset takes a number of bytes, such as 4096 or 0x1000, not '-5'; $help" '' -- --print c --offset=-5
row "count of none"                  2 "" "tilvarn: --count takes a number of tiles from 1, not '0'; $help" '' -- --print c --count 0
row "unknown input"                  2 "" "tilvarn: unknown value 'bytes' for --input (auto or raw); $help" '' -- --print c --input bytes
row "--offset without --print"       2 "" "tilvarn: --offset needs --print; $help" '' -- --offset 16
row "file argument"                  0 "$interleaved_c" "" '' -- --print c tile.txt
row "- is standard input"            0 "$interleaved_c" "" "$one_to_16" -- --print c -
row "tile of a bank, planes in turn" 0 "$(c_line 37 0 1 ,)\n$(c_line 37 8 1)" "" '' -- --print c --tile 37 bank.chr
row "every tile, rows interleaved"   0 "$(c_line 0 0 2 ,)\n$(c_line 0 1 2 ,)\n\n$(c_line 1 0 2 ,)\n$(c_line 1 1 2 ,)\n\n$(c_line 2 0 2 ,)\n$(c_line 2 1 2)" "" '' -- --print c --all three.2bpp
row ".bin in the layout asked for"   0 "$(c_line 2 0 1 ,)\n$(c_line 2 8 1)" "" '' -- --print c --layout planar --tile 2 three.bin
row "past the last tile"             1 "" "tilvarn: bank.chr: there is no tile 512: there are 512 tiles, from 0" '' -- --print c --tile 512 bank.chr
row "the only tile"                  1 "" "tilvarn: tile.txt: there is no tile 1: there is one tile, tile 0" '' -- --print c --tile 1 tile.txt
row "many tiles, none chosen"        1 "" "tilvarn: three.2bpp: found 3 tiles; choose one with --tile N, or print them all with --all" '' -- --print c three.2bpp
# Text of many tiles, read whole with --tile or --all: lines of one plane each
# are planes in turn, anything else interleaved rows.
seq -s, 1 48 >three.txt
printf '%s\n' 1,2,3,4,5,6,7,8 9,10,11,12,13,14,15,16 17,18,19,20,21,22,23,24 25,26,27,28,29,30,31,32 >planes.txt
row "every tile of a text"           0 "$interleaved_c,\n\n0x11, 0x13, 0x15, 0x17, 0x19, 0x1B, 0x1D, 0x1F,\n0x12, 0x14, 0x16, 0x18, 0x1A, 0x1C, 0x1E, 0x20,\n\n0x21, 0x23, 0x25, 0x27, 0x29, 0x2B, 0x2D, 0x2F,\n0x22, 0x24, 0x26, 0x28, 0x2A, 0x2C, 0x2E, 0x30" "" '' -- --print c --all three.txt
row "a tile of lines of planes"      0 '0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,\n0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20' "" '' -- --print c --tile 1 planes.txt
row "a tile of two in C"             0 '.db $00, $18, $3C, $7E, $7E, $3C, $18, $00\n.db $00, $18, $3C, $7E, $7E, $3C, $18, $00' "" @two-tiles.c -- --print z80 --tile 1 -
row "many tiles, not whole"          1 "" "tilvarn: found 40 bytes, not a whole number of 16-byte tiles" "$(seq -s, 1 40)" -- --print c --all

row "glyphs of a .1bpp file"         0 "$(c_line 0 0 1 ,)\n\n$(c_line 0 8 1)" "" '' -- --print c --all two.1bpp
# Dialects: the tools' own lines, a bank as one block under a comment a tile.
row "the names of every output"      0 'z80\n68k\nc\nca65\nacme\nkickass\n64tass\ndasm\nrgbds\nnasm\nz80asm\nsdcc\ncc\nrust\ngo\npython\nbasic\nbin\npng\npalette' "" '' -- --print list
row "ca65, light then dark line"     0 '\t.byte $01, $02, $03, $04, $05, $06, $07, $08\n\t.byte $09, $0A, $0B, $0C, $0D, $0E, $0F, $10' "" '1 2 3 4 5 6 7 8\n9 10 11 12 13 14 15 16' -- --print ca65
row "nasm, interleaved as asked"     0 '\tdb 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08\n\tdb 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10' "" "$one_to_16" -- --print nasm --layout interleaved
row "BASIC, one plane"               0 '1000 DATA 1,2,3,4,5,6,7,8' "" '1,2,3,4,5,6,7,8' -- --print basic
row "Python, a bank as one list"     0 "    # tile 0\n    $(c_line 0 0 1 ,)\n    $(c_line 0 8 1 ,)\n    # tile 1\n    $(c_line 1 0 1 ,)\n    $(c_line 1 8 1 ,)\n    # tile 2\n    $(c_line 2 0 1 ,)\n    $(c_line 2 8 1 ,)" "" '' -- --print python --all three.2bpp
row "BASIC, a bank numbered on"      0 "1000 REM tile 0\n1010 DATA 0,17,34,51,68,85,102,119\n1020 REM tile 1\n1030 DATA 136,153,170,187,204,221,238,255" "" '' -- --print basic --layout 1bpp --all two.1bpp
row "8 x 16 sprite of a bank"        0 "$(c_line 2 0 1 ,)\n$(c_line 2 8 1 ,)\n$(c_line 3 0 1 ,)\n$(c_line 3 8 1)" "" '' -- --print c --height 16 --tile 1 bank.chr
row "odd tiles for 8 x 16"           1 "" "tilvarn: three.2bpp: found 3 tiles; an 8 × 16 sprite takes two" '' -- --print c --height 16 --all three.2bpp
row "odd tiles of a text for 8 x 16" 1 "" "tilvarn: three.txt: found 3 tiles; an 8 × 16 sprite takes two" '' -- --print c --height 16 --all three.txt
row "not whole tiles"                1 "" "tilvarn: odd.chr: found 17 bytes; raw tiles come in 16 bytes each" '' -- --print c --all odd.chr
# What is said of an input is true of it, and names the file it is about.
head -c 1100000 /dev/zero >big.chr
head -c 4194400 /dev/zero | tr '\0' ' ' >big.txt
head -c 16 /dev/zero >one.2bpp
printf '\xef\xbb\xbf' >mark.txt
: >empty.txt
row "raw tiles over 1 MB"            1 "" "tilvarn: big.chr: found 1100000 bytes, over the 1 MB limit of a file of raw tiles" '' -- --print c --all big.chr
row "a text of tiles over 4 MB"      1 "" "tilvarn: found 4194400 bytes, over the 4 MB limit of a text of many tiles" "<$work/big.txt" -- --print c --all
row "one tile for 8 x 16"            1 "" "tilvarn: one.2bpp: found 1 tile; an 8 × 16 sprite takes two" '' -- --print c --height 16 --all one.2bpp
row "a byte-order mark alone"        1 "" "tilvarn: mark.txt: the file holds no text" '' -- --print c mark.txt
row "an empty file"                  1 "" "tilvarn: empty.txt: the file is empty" '' -- --print c empty.txt
row "an empty name"                  1 "" "tilvarn: cannot read '': No such file or directory" "$one_to_16" -- --print c ''
row "-o - is standard output"        0 "$interleaved_c" "" "$one_to_16" -- --print c -o -
[ ! -e ./- ] || { failures=$((failures + 1)); echo "FAIL -o -: wrote a file named -"; }
row "-o writes the file"             0 "" "" "$one_to_16" -- --print c -o out.txt
printf '%b\n' "$interleaved_c" | cmp -s - out.txt || { failures=$((failures + 1)); echo "FAIL -o: out.txt holds other bytes"; }
printf 'kept' >kept.png
row "-o after a refusal"             1 "" 'tilvarn: "0x1G" is not a number' '0x1G' -- --print png -o kept.png
row "-o to a missing folder"         1 "" "tilvarn: cannot write 'gone/out.txt': No such file or directory" "$one_to_16" -- --print c -o gone/out.txt
[ "$(cat kept.png)" = kept ] && [ ! -e gone ] || { failures=$((failures + 1)); echo "FAIL -o: a failed print changed a file"; }

# bin: the tile's raw bytes, read back byte for byte in every layout.
roundtrip() { # roundtrip NAME FILE [ARGUMENT ...]
    local name=$1 file=$2
    shift 2
    if "$binary" --print bin --all "$@" -o back.bin "$file" && cmp -s "$file" back.bin; then
        echo "ok   round trip: $name"
    else
        failures=$((failures + 1))
        echo "FAIL round trip: $name"
    fi
}
roundtrip "bank.chr"                 bank.chr
roundtrip "three.2bpp"               three.2bpp
roundtrip ".bin, interleaved"        three.bin --layout interleaved
roundtrip ".bin, planar"             three.bin --layout planar
roundtrip ".1bpp"                    two.1bpp
roundtrip "8 x 16 sprites of a bank" bank.chr --height 16
roundtrip "bit 0 leftmost"           bank.chr --bit-order lsb
row "bin of two lines of text"       0 "" "" '1,2,3,4,5,6,7,8\n9,10,11,12,13,14,15,16' -- --print bin --layout planar -o planar.bin
printf '%b' '\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10' | cmp -s - planar.bin ||
    { failures=$((failures + 1)); echo "FAIL bin: planar.bin holds other bytes"; }

# Every dialect's block of a bank pastes back as the bank: its comments,
# directives and line numbers are passed over.
head -c 512 bank.chr >bank32.chr
for dialect in z80 68k c $("$binary" --print list | sed -n '/^ca65$/,/^basic$/p'); do
    rm -f back.chr
    if "$binary" --print "$dialect" --all -o block.txt bank32.chr &&
        "$binary" --print bin --all --layout planar -o back.chr block.txt && cmp -s bank32.chr back.chr; then
        echo "ok   round trip: $dialect --all"
    else
        failures=$((failures + 1))
        echo "FAIL round trip: $dialect --all"
    fi
done

# png sheets and colours: an indexed image, entry n the colour of grey n (the
# image levels 255, 170, 85 and 0, or the colours asked for), each pixel the
# index of its grey; read back, the same tiles.
png_says() { # png_says FILE: "WIDTHxHEIGHT PLTE-hex first-row-of-indices"
    python3 - "$1" <<'PY'
import struct, sys, zlib
d = open(sys.argv[1], "rb").read()
i, chunks = 8, {}
while i < len(d):
    n, = struct.unpack(">I", d[i:i + 4])
    chunks[d[i + 4:i + 8]] = chunks.get(d[i + 4:i + 8], b"") + d[i + 8:i + 8 + n]
    i += 12 + n
w, h, depth, kind = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
raw = zlib.decompress(chunks[b"IDAT"])
row, prev = bytearray(), bytearray(w)
f, line = raw[0], bytearray(raw[1:1 + w])
for x in range(w):  # the first row, unfiltered
    a = line[x - 1] if x else 0
    b = prev[x]
    c = prev[x - 1] if x else 0
    p = a + b - c
    pr = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
    line[x] = (line[x] + [0, a, b, (a + b) // 2, pr][f]) & 255
print(f"{w}x{h} depth {depth} type {kind} {chunks.get(b'PLTE', b'').hex()} {''.join(map(str, line))}")
PY
}
sheet() { # sheet NAME EXPECTED PNG-FILE ARGUMENT...: what png_says of the written file
    local name=$1 expected=$2 file=$3
    shift 3
    if "$binary" "$@" -o "$file" && [ "$(png_says "$file")" = "$expected" ]; then
        echo "ok   sheet: $name"
    else
        failures=$((failures + 1))
        echo "FAIL sheet: $name: $(png_says "$file" 2>&1)"
    fi
}
printf '1 2 3 4 5 6 7 8\n9 10 11 12 13 14 15 16\n' >planes16.txt
greys=ffffffaaaaaa555555000000
sheet "three tiles in a row"         "24x8 depth 8 type 3 $greys 000200020002002100020032" three.png --print png --all three.2bpp
sheet "two columns, White fills out" "16x16 depth 8 type 3 $greys 0002000200020021" cols.png --print png --all --columns 2 three.2bpp
sheet "a bank, 16 tiles a row"       "128x256 depth 8 type 3 $greys $(python3 -c '
# tile i row 0: light byte j=0, dark byte j=8 of tile i, planes in turn
out = ""
for i in range(16):
    l, d = i % 256, (i + 17 * 8) % 256
    out += "".join(str((l >> (7 - x) & 1) | (d >> (7 - x) & 1) << 1) for x in range(8))
print(out)')" bank.png --print png --all bank.chr
sheet "one tile in Game Boy colours" "8x8 depth 8 type 3 9bbc0f8bac0f3062300f380f 00002003" gb.png --print png --colours gb planes16.txt
sheet "the greys asked by name"      "8x8 depth 8 type 0  255255255255852552550" named.png --print png --colours greys planes16.txt
printf 'JASC-PAL\n0100\n4\n224 248 208\n136 192 112\n52 104 86\n8 24 32\n' >green.pal
sheet "colours of a palette file"    "8x8 depth 8 type 3 e0f8d088c070346856081820 00002003" pal.png --print png --colours green.pal planes16.txt
sheet_trip() { # sheet_trip NAME ARGUMENT...: bank.chr to a sheet and back
    local name=$1
    shift
    rm -f trip.png back.chr
    if "$binary" --print png --all "$@" -o trip.png bank.chr &&
        "$binary" --print bin --all --layout planar "$@" -o back.chr trip.png && cmp -s bank.chr back.chr; then
        echo "ok   round trip: $name"
    else
        failures=$((failures + 1))
        echo "FAIL round trip: $name"
    fi
}
sheet_trip "png sheet of a bank"
sheet_trip "8 x 16 sprites in NES colours, 32 a row" --columns 32 --colours nes --height 16
# An image in the colours asked for is read by them: its lightest green is
# White, where its brightness alone would make it Dark Gray.
printf '0x80,0,0,0,0,0,0,0\n0x80,0,0,0,0,0,0,0\n' >corner.txt
"$binary" --print png --colours gb -o corner.png corner.txt
corner=$'0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,\n0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00'
row "an image in Game Boy colours, read by them" 0 "$corner" "" "<$PWD/corner.png" -- --print c --colours gb
# An indexed image in other colours reads by its indices once colours are
# chosen: White drawn black, Black white. The greys keep today's brightness.
"$binary" --print png --colours custom:000000,555555,AAAAAA,FFFFFF -o inverse.png corner.txt
row "an indexed image, read by its indices" 0 "$corner" "" "<$PWD/inverse.png" -- --print c --colours gb
row "an indexed image, the greys by brightness" 0 $'0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,\n0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF' "" "<$PWD/inverse.png" -- --print c
# The palette line of the colours asked for, in the machine's form.
row "a palette, Game Boy Color"      0 '0x06F3, 0x06B1, 0x1986, 0x04E1' "" '' -- --print palette --machine gbc --colours gb
row "a palette, NES numbers, z80"    0 '.db $0F, $16, $27, $30' "" '' -- --print palette --machine nes --colours nes:0F,16,27,30 --format z80
row "a palette of a file, Amiga"     0 'dc.w $0EFD, $08C7, $0365, $0012' "" '' -- --print palette --machine amiga --colours green.pal --format 68k
row "a palette without a machine"    2 "" "tilvarn: palette needs --machine; $help" '' -- --print palette
row "--machine for another output"   2 "" "tilvarn: --machine goes with --print palette; $help" '' -- --print c --machine gbc
row "unknown machine"                2 "" "tilvarn: unknown machine 'gb' for --machine (gbc, snes, nes, amiga, sms, gg or md); $help" '' -- --print palette --machine gb
row "colours of no file"             1 "" "tilvarn: cannot read the colours 'gameboy': No such file or directory" '' -- --print png --colours gameboy -o x.png
printf 'AABBCC\n' >short.txt
row "a palette file of one colour"   1 "" 'tilvarn: short.txt: the palette has 1 colour; it needs 4, one for each grey' '' -- --print palette --machine gbc --colours short.txt
row "columns of none"                2 "" "tilvarn: --columns takes a number of tiles a row, 1 to 4096, not '0'; $help" '' -- --print png --all --columns 0

# --print is the command's alone: no call, an image's or a refusal's
# included, loads any Qt library or any of the window's.
loaded() { # loaded ARGUMENT...: the libraries the dynamic linker opened
    printf '1,2,3,4,5,6,7,8' | LD_DEBUG=files "$binary" "$@" 2>&1 >/dev/null |
        sed -n 's/.*file=\([^ ]*\) .*needed by.*/\1/p; s/.*file=\([^ ]*\) .*dynamically loaded by.*/\1/p' | sort -u
}
window_libraries='libQt6|libGL|libEGL|libfontconfig|libdbus'
for call in "--print z80" "--print c -o /dev/null" "--print bin -o /dev/null" "--print png -o /dev/null" \
    "--print bin --all -o copy.chr bank.chr" "--print z80 --layout 1bpp --height 16" "--help"; do
    # shellcheck disable=SC2086 # the call is words
    if loaded $call | grep -Eq "^($window_libraries)"; then
        failures=$((failures + 1))
        echo "FAIL $call loads $(loaded $call | grep -E "^($window_libraries)" | tr '\n' ' ')"
    else
        echo "ok   $call loads no Qt or window library"
    fi
done
cmp -s bank.chr copy.chr || { failures=$((failures + 1)); echo "FAIL copy.chr is not bank.chr"; }

# -o replaces a file as a whole, keeping its mode, and a new one takes the
# umask; a link is written through; nothing is left beside them.
printf 'old' >mode.txt
chmod 640 mode.txt
ln -sf mode.txt link.txt
row "-o over a file of mode 640"     0 "" "" "$one_to_16" -- --print c -o mode.txt
row "-o through a link"              0 "" "" "$one_to_16" -- --print z80 -o link.txt
(umask 027 && printf '%b' "$one_to_16" | "$binary" --print c -o masked.txt)
said=$(stat -c '%a %F' mode.txt masked.txt link.txt | tr '\n' ' ')
if [ "$said" = "640 regular file 640 regular file 777 symbolic link " ] &&
    [ "$(cat link.txt)" = "$(printf '%b' "$one_to_16" | "$binary" --print z80)" ] &&
    [ -z "$(find . -name '*.txt.*')" ]; then
    echo "ok   -o keeps modes and links, and leaves nothing beside"
else
    failures=$((failures + 1))
    echo "FAIL -o: $said; $(find . -name '*.txt.*' | tr '\n' ' ')"
fi

# png and bin are not written to a terminal: standard output a terminal here.
for format in png bin; do
    said=$(python3 - "$binary" "$format" <<'PY'
import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "--print", sys.argv[2]])
out = b""
while True:
    try:
        chunk = os.read(fd, 1024)
    except OSError:
        break
    if not chunk:
        break
    out += chunk
_, status = os.waitpid(pid, 0)
print(os.waitstatus_to_exitcode(status), out.decode().strip())
PY
)
    expected="2 tilvarn: $format is not written to a terminal; use -o FILE or a pipe; $help"
    if [ "$said" = "$expected" ]; then
        echo "ok   $format to a terminal"
    else
        failures=$((failures + 1))
        echo "FAIL $format to a terminal: $said"
    fi
done

echo "$failures failed"
[ "$failures" -eq 0 ]
