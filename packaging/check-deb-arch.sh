#!/usr/bin/env bash
# Fails when a Debian package's Architecture is not the one its program was
# built for, as when a cross build labels it with the building machine's.
#   check-deb-arch.sh PACKAGE.deb
set -euo pipefail
deb=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

label=$(dpkg-deb --field "$deb" Architecture)
dpkg-deb -x "$deb" "$work"
program=$work/usr/bin/tilvarn
[ -f "$program" ] || fail "$(basename "$deb") holds no usr/bin/tilvarn"

# The ELF header's machine, class, byte order and, on 32-bit ARM, float ABI.
header=$(LC_ALL=C readelf -h "$program")
value() { sed -n "s/^ *$1: *//p" <<<"$header"; }
machine=$(value Machine)
class=$(value Class)
order=$(value Data)
case "$machine,$class" in
"Advanced Micro Devices X86-64,ELF64") arch=amd64 ;;
"AArch64,ELF64") arch=arm64 ;;
"Intel 80386,ELF32") arch=i386 ;;
"ARM,ELF32") if grep -q 'hard-float' <<<"$(value Flags)"; then arch=armhf; else arch=armel; fi ;;
"RISC-V,ELF64") arch=riscv64 ;;
"PowerPC64,ELF64") if grep -q 'little endian' <<<"$order"; then arch=ppc64el; else arch=ppc64; fi ;;
"IBM S/390,ELF64") arch=s390x ;;
*) fail "no Debian architecture known for a program of '$machine', $class" ;;
esac

[ "$label" = "$arch" ] ||
    fail "$(basename "$deb") is labelled $label but holds a program for $arch ($machine)"
echo "$(basename "$deb"): $label, as its program"
