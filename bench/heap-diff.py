#!/usr/bin/env python3
"""Where one heap snapshot holds more than another.

    bench/heap-diff.py A.snapshot B.snapshot [-n ROWS]

Reads two detailed massif snapshots (bench/heap.sh takes them at the first idle
moment) and prints, per function, the live heap bytes allocated beneath it in
each, sorted by how much more A holds than B. A function that appears more
than once on one allocation path counts once.
"""
import argparse
import collections
import re


def read(path):
    """Live bytes per function in the last detailed tree of a massif file."""
    lines = open(path, encoding="utf-8", errors="replace").read().split("\n")
    starts = [i for i, l in enumerate(lines) if re.match(r"heap_tree=(detailed|peak)$", l)]
    if not starts:
        raise SystemExit(f"{path}: no detailed snapshot")
    total = 0
    for l in lines[:starts[-1]]:
        if l.startswith("mem_heap_B="):
            total = int(l.split("=")[1])
    bytes_under = collections.Counter()
    path_names = []
    for l in lines[starts[-1] + 1:]:
        m = re.match(r"^( *)n\d+: (\d+) (.*)$", l)
        if not m:
            break
        depth, size = len(m.group(1)), int(m.group(2))
        name = re.sub(r"^0x[0-9A-F]+: ", "", m.group(3))
        name = re.sub(r" \((?:in [^()]*|[^()]*:\d+)\)$", "", name)
        del path_names[depth:]
        if name not in path_names:
            bytes_under[name] += size
        path_names.append(name)
    return total, bytes_under


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("-n", type=int, default=40, help="rows to print")
    args = parser.parse_args()
    (ta, a), (tb, b) = read(args.a), read(args.b)
    print(f"live heap: {ta / 1024:.1f} KiB in A, {tb / 1024:.1f} KiB in B, "
          f"A - B = {(ta - tb) / 1024:+.1f} KiB")
    print(f"{'A - B':>8} {'A':>8} {'B':>8}  KiB beneath function")
    for name in sorted(set(a) | set(b), key=lambda f: b[f] - a[f])[:args.n]:
        print(f"{(a[name] - b[name]) / 1024:+8.1f} {a[name] / 1024:8.1f} {b[name] / 1024:8.1f}  "
              f"{name[:150]}")


if __name__ == "__main__":
    main()
