#!/usr/bin/env bash
# One bank in every dialect, fed to the tool that reads it: each must make
# exactly the bank's bytes, from its lines followed by its pictures, in one
# run; and, for a few dialects, what `tilvarn --print NAME --all` writes of
# the bank's file, which must make the file's bytes. A dialect whose tool is
# not installed is skipped with a message; with no tool at all the whole test
# is.
# Usage: tests/dialects_assemble.sh path/to/write_bank path/to/tilvarn
set -uo pipefail
write_bank=$1
tilvarn=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$write_bank" "$work" || exit 1
cat "$work/bank.bin" "$work/bank.bin" >"$work/both.bin"
cp "$work/bank.bin" "$work/bank.chr"

have() { command -v "$1" >/dev/null; }

# body NAME: the dialect's lines, then its pictures; or, in a row of the
# command line, what the command printed.
body() {
    if [ "$via_command" -eq 1 ]; then
        cat "$work/$1.command.txt"
    else
        cat "$work/$1.lines.txt" "$work/$1.pictures.txt"
    fi
}

# Each dialect's build: reads $src, writes the bytes made to $made, messages
# on standard error. Assemblers that need an origin are given one first.
build_ca65() {
    body ca65 >"$src" && ca65 -o "$work/o" "$src" && ld65 -t none -o "$made" "$work/o"
}
build_acme() {
    { echo '* = $1000'; body acme; } >"$src" && acme -f plain -o "$made" "$src"
}
build_kickass() {
    { echo '* = $1000'; body kickass; } >"$src" &&
        kickass "$src" -binfile -o "$made" >"$work/kickass.log" || { cat "$work/kickass.log" >&2; false; }
}
build_64tass() {
    body 64tass >"$src" && 64tass --nostart -q -o "$made" "$src"
}
build_dasm() {
    { printf '\tprocessor 6502\n\torg $1000\n'; body dasm; } >"$src" &&
        dasm "$src" -f3 -o"$made" >"$work/dasm.log" || { cat "$work/dasm.log" >&2; false; }
}
build_rgbds() {
    { echo 'SECTION "bank", ROM0'; body rgbds; } >"$src" &&
        rgbasm -o "$work/o" "$src" && rgblink -x -o "$made" "$work/o"
}
build_nasm() {
    body nasm >"$src" && nasm -f bin -o "$made" "$src"
}
build_z80asm() {
    body z80asm >"$src" && z80asm -o "$made" "$src"
}
build_pasmo() {
    body z80asm >"$src" && pasmo "$src" "$made" >/dev/null
}
build_sdcc() {
    body sdcc >"$src" && sdasz80 -o "$work/o.rel" "$src" &&
        sdldz80 -n -i "$work/o.ihx" "$work/o.rel" >/dev/null && makebin -p "$work/o.ihx" "$made"
}
build_cc() {
    { echo '#include <stdio.h>'
      echo 'static const unsigned char bank[] = {'; body cc; echo '};'
      echo 'int main(void) { return fwrite(bank, 1, sizeof bank, stdout) != sizeof bank; }'
    } >"$src.c" && gcc -std=c2x -Wall -Wextra -Wpedantic -Werror -o "$work/prog" "$src.c" &&
        "$work/prog" >"$made"
}
# --print c --all: every tile's lines inside one pair of braces.
build_c() {
    { echo '#include <stdio.h>'
      echo 'static const unsigned char bank[] = {'; body c; echo '};'
      echo 'int main(void) { return fwrite(bank, 1, sizeof bank, stdout) != sizeof bank; }'
    } >"$src.c" && gcc -std=c2x -Wall -Wextra -Wpedantic -Werror -o "$work/prog" "$src.c" &&
        "$work/prog" >"$made"
}
# The same array in SDCC's C, for the z80: the constant data is its code
# area's only contents.
build_cc_sdcc() {
    { echo 'const unsigned char bank[] = {'; body cc; echo '};'; } >"$work/sdcc.c" &&
        sdcc -mz80 -c -o "$work/sdcc.rel" "$work/sdcc.c" &&
        sdldz80 -n -i "$work/sdcc.ihx" "$work/sdcc.rel" >/dev/null &&
        makebin -p "$work/sdcc.ihx" "$made"
}
build_rust() {
    { echo 'use std::io::Write;'
      echo 'const BANK: &[u8] = &['; body rust; echo '];'
      echo 'fn main() { std::io::stdout().write_all(BANK).unwrap(); }'
    } >"$src.rs" && rustc --edition 2021 --crate-name bank -D warnings -o "$work/prog" "$src.rs" &&
        "$work/prog" >"$made"
}
build_go() {
    { echo 'package main'
      echo 'import "os"'
      echo 'var bank = []byte{'; body go; echo '}'
      echo 'func main() { os.Stdout.Write(bank) }'
    } >"$src.go" && GOCACHE="$work/gocache" GOPATH="$work/gopath" GOPROXY=off GOFLAGS= \
        go build -o "$work/prog" "$src.go" && "$work/prog" >"$made"
}
build_python() {
    { echo 'import sys'
      echo 'bank = bytes(['; body python; echo '])'
      echo 'sys.stdout.buffer.write(bank)'
    } >"$src.py" && python3 "$src.py" >"$made"
}
# BASIC's own DATA reading: numbered lines in rising order, each DATA or
# REM, DATA items decimal bytes up to the colon before a REM.
build_basic() {
    python3 - "$made" "$work/basic.lines.txt" "$work/basic.pictures.txt" <<'EOF'
import re, sys
made = bytearray()
for name in sys.argv[2:]:
    last = -1
    for text in open(name, encoding="ascii"):
        m = re.fullmatch(r"(\d+) (DATA|REM)(.*)\n", text)
        if not m or not last < int(m[1]) <= 63999:
            sys.exit("not a numbered DATA or REM line in order: " + repr(text))
        last = int(m[1])
        if m[2] == "REM":
            continue
        items, _, rest = m[3].partition(":")
        if rest and not rest.startswith("REM"):
            sys.exit("a statement after DATA: " + repr(text))
        for item in items.split(","):
            if not re.fullmatch(r" ?\d{1,3}", item) or int(item) > 255:
                sys.exit("not a byte: " + repr(item))
            made.append(int(item))
open(sys.argv[1], "wb").write(made)
EOF
}

# Each dialect, with the tools its build needs; z80asm's text goes to Pasmo
# and C's to SDCC as well.
rows=(
    "ca65 ca65 ld65"
    "acme acme"
    "kickass kickass"
    "64tass 64tass"
    "dasm dasm"
    "rgbds rgbasm rgblink"
    "nasm nasm"
    "z80asm z80asm"
    "pasmo pasmo"
    "sdcc sdasz80 sdldz80 makebin"
    "cc gcc"
    "cc_sdcc sdcc sdldz80 makebin"
    "rust rustc"
    "go go"
    "python python3"
    "basic python3"
    # The command line's own block of a whole bank.
    "command:ca65 ca65 ld65"
    "command:acme acme"
    "command:nasm nasm"
    "command:sdcc sdasz80 sdldz80 makebin"
    "command:cc gcc"
    "command:c gcc"
    "command:rust rustc"
    "command:python python3"
)

failures=0
ran=0
for row in "${rows[@]}"; do
    read -r name tools <<<"$row"
    missing=""
    for t in $tools; do
        have "$t" || missing+=" $t"
    done
    if [ -n "$missing" ]; then
        echo "skip  $name: not installed:$missing"
        continue
    fi
    ran=$((ran + 1))
    via_command=0 expected="$work/both.bin" shown=$name
    if [[ $name == command:* ]]; then
        name=${name#command:} via_command=1 expected="$work/bank.bin"
        "$tilvarn" --print "$name" --all -o "$work/$name.command.txt" "$work/bank.chr" || {
            echo "FAIL  $shown: tilvarn --print $name --all failed"
            failures=$((failures + 1))
            continue
        }
    fi
    src="$work/$name.src" made="$work/$name.bin"
    if "build_$name" 2>"$work/log" && cmp -s "$expected" "$made" && [ ! -s "$work/log" ]; then
        echo "ok    $shown"
    else
        failures=$((failures + 1))
        echo "FAIL  $shown"
        head -n 12 "$work/log" | sed 's/^/      /'
        printf '      expected %s\n      made     %s\n' "$(xxd -p "$expected" | tr -d '\n')" \
            "$(xxd -p "$made" 2>/dev/null | tr -d '\n')"
    fi
done

if [ "$ran" -eq 0 ]; then
    echo "no tool of any dialect is installed"
    exit 77
fi
echo "$ran tools ran, $failures failed"
[ "$failures" -eq 0 ]
