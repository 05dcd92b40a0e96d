#!/usr/bin/env bash
# Every copy in every format, fed to the tools users feed it: GNU as for z80,
# GNU as for m68k in MRI mode with the lines indented, and gcc with the copy
# inside "{ }". Each must make exactly the sprite's bytes.
# Usage: tests/copies_assemble.sh path/to/write_copies
set -uo pipefail
write_copies=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$write_copies" "$work" || exit 1

tool() { # the first program on PATH whose name matches the pattern
    compgen -c | grep -E "^$1\$" | sort | head -n 1
}
z80_as=$(tool 'z80-[a-z0-9_-]*-as')
z80_objcopy=${z80_as%-as}-objcopy
m68k_as=$(tool 'm68k-[a-z0-9_-]*-as')
m68k_objcopy=${m68k_as%-as}-objcopy
for t in "$z80_as" "$m68k_as" gcc objcopy; do
    [ -n "$t" ] && command -v "$t" >/dev/null || {
        echo "missing tool (need binutils-z80, binutils-m68k-linux-gnu, gcc)"
        exit 77
    }
done

failures=0
known=0
# check NAME EXPECTED.bin MADE.bin LOG [KNOWN-REASON]
check() {
    local name=$1 expected=$2 made=$3 log=$4 reason=${5:-}
    if [ -z "$reason" ]; then
        if [ -s "$made" ] && cmp -s "$expected" "$made" && [ ! -s "$log" ]; then
            echo "ok    $name"
        else
            failures=$((failures + 1))
            echo "FAIL  $name"
            sed 's/^/      /' "$log"
            printf '      expected %s\n      made     %s\n' "$(xxd -p "$expected")" \
                "$(xxd -p "$made" 2>/dev/null)"
        fi
    elif cmp -s "$expected" "$made"; then
        failures=$((failures + 1))
        echo "FAIL  $name: now makes the right bytes; drop the known difference ($reason)"
    else
        known=$((known + 1))
        echo "known $name: $reason"
    fi
}

for copy in "$work"/*.bin; do
    base=$(basename "$copy" .bin)

    # z80: as the program writes it.
    src="$work/$base.z80.txt"
    "$z80_as" -o "$work/z80.o" "$src" >"$work/log" 2>&1 &&
        "$z80_objcopy" -O binary -j .text "$work/z80.o" "$work/z80.bin" >>"$work/log" 2>&1
    check "$base, z80" "$copy" "$work/z80.bin" "$work/log"
    rm -f "$work/z80.o" "$work/z80.bin"

    # 68k: MRI mode reads labels in the first column, so every line is indented.
    src="$work/$base.68k.txt"
    sed 's/^/\t/' "$src" >"$work/68k.s"
    "$m68k_as" -M -o "$work/68k.o" "$work/68k.s" >"$work/log" 2>&1 &&
        "$m68k_objcopy" -O binary -j .text "$work/68k.o" "$work/68k.bin" >>"$work/log" 2>&1
    reason=""
    # The 68k format separates bytes with ", ", and MRI mode ends the operand
    # field at the first blank: it keeps the first byte and warns.
    if grep -q ', ' "$src"; then
        reason="MRI mode ends the operands at the blank after a comma"
    fi
    check "$base, 68k" "$copy" "$work/68k.bin" "$work/log" "$reason"
    rm -f "$work/68k.o" "$work/68k.bin"

    # C: the copy as the whole initialiser of a byte array.
    src="$work/$base.c.txt"
    { echo 'const unsigned char tile[] = {'; cat "$src"; echo '};'; } >"$work/tile.c"
    gcc -std=gnu17 -Wall -Wextra -Werror -c -o "$work/c.o" "$work/tile.c" >"$work/log" 2>&1 &&
        objcopy -O binary -j .rodata "$work/c.o" "$work/c.bin" >>"$work/log" 2>&1
    check "$base, c" "$copy" "$work/c.bin" "$work/log"
    rm -f "$work/c.o" "$work/c.bin"
done

echo "$failures failed, $known known differences"
[ "$failures" -eq 0 ]
