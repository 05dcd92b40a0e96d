#!/usr/bin/env python3
"""Writes, from Python's own Unicode database, every run of assigned code
points as "FIRST LAST HIDDEN" (hex, hex, 0 or 1): HIDDEN is 1 for control,
format, line separator and paragraph separator characters (Cc, Cf, Zl, Zp).
Unassigned code points and surrogates are left out: a newer Unicode may
assign them."""
import sys
import unicodedata

HIDDEN = {"Cc", "Cf", "Zl", "Zp"}
runs = []
for cp in range(0x110000):
    category = unicodedata.category(chr(cp))
    if category in ("Cn", "Cs"):
        continue
    hidden = int(category in HIDDEN)
    if runs and runs[-1][1] == cp - 1 and runs[-1][2] == hidden:
        runs[-1][1] = cp
    else:
        runs.append([cp, cp, hidden])
with open(sys.argv[1], "w", encoding="ascii") as out:
    out.write(f"# Unicode {unicodedata.unidata_version}\n")
    for first, last, hidden in runs:
        out.write(f"{first:X} {last:X} {hidden}\n")
