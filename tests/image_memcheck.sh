#!/usr/bin/env bash
# tilvarn --print c under valgrind's memcheck on images that end before their
# last pixel: refused in the usual words, and not one value read that the
# file did not give. Each file is made here.
# Usage: tests/image_memcheck.sh path/to/tilvarn
set -uo pipefail
binary=$1
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys
work = sys.argv[1]
# 8 x 8, RLE8, white and black: one run of 8 black, then nothing.
colours = b'\xff\xff\xff\x00' + b'\x00\x00\x00\x00'
data = b'\x08\x01'
info = struct.pack('<IiiHHIIiiII', 40, 8, 8, 1, 8, 1, len(data), 0, 0, 2, 0)
at = 14 + len(info) + len(colours)
open(work + '/rle.bmp', 'wb').write(b'BM' + struct.pack('<IHHI', at + len(data), 0, 0, at) +
                                     info + colours + data)
# 8 x 8, white and black: LZW data for 16 pixels of 64, then its end code.
# Codes of 3 bits, the table cleared (4) before every second pixel; 5 ends.
codes = []
for i in range(16):
    codes += [4] if i % 2 == 0 else []
    codes.append(i % 2)
codes.append(5)
bits = sum(code << (3 * i) for i, code in enumerate(codes))
lzw = bits.to_bytes((3 * len(codes) + 7) // 8, 'little')
open(work + '/short.gif', 'wb').write(
    b'GIF89a' + struct.pack('<HHBBB', 8, 8, 0x80, 0, 0) + b'\xff\xff\xff\x00\x00\x00' +
    b',' + struct.pack('<HHHHB', 0, 0, 8, 8, 0) + b'\x02' + bytes([len(lzw)]) + lzw + b'\x00;')
PY

failures=0
for image in rle.bmp short.gif; do
    valgrind -q --error-exitcode=99 --leak-check=no "$binary" --print c \
        <"$work/$image" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -eq 1 ] && [ ! -s "$work/out" ] &&
        [ "$(cat "$work/err")" = "tilvarn: the image is damaged or incomplete" ]; then
        echo "ok   $image"
    else
        failures=$((failures + 1))
        echo "FAIL $image: exit status $status, standard error:"
        cat "$work/err"
    fi
done
[ "$failures" -eq 0 ]
