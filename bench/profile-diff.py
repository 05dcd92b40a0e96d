#!/usr/bin/env python3
"""Where one callgrind profile spends more than another.

    bench/profile-diff.py A.callgrind B.callgrind [-n ROWS] [--callees NAME | --callers NAME]

Reads two profiles (bench/instructions.sh keeps them with
TILVARN_BENCH_PROFILES=DIR) and prints, per function, the inclusive
instructions and the number of calls in each, sorted by how much more A spends
than B. With --callees, prints instead what the functions whose name contains
NAME call, with the inclusive cost of those calls in each profile; with
--callers, who calls them.

Recursion levels (callgrind's f'2) count as f, and f calling itself is left
out, so a recursive function's inclusive cost is counted once.
"""
import argparse
import collections
import os
import re


class Profile:
    def __init__(self, path):
        self.total = 0
        self.self_cost = collections.Counter()
        self.inclusive = collections.Counter()
        self.calls_in = collections.Counter()
        # (caller, callee) -> [calls, inclusive cost]
        self.edges = collections.defaultdict(lambda: [0, 0])
        self._read(path)

    @staticmethod
    def _name(names, text):
        # "(7) name" defines id 7; "(7)" alone refers back to it.
        m = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not m:
            return text
        if m.group(2) is not None:
            names[m.group(1)] = m.group(2)
        return names[m.group(1)]

    def _read(self, path):
        objects, functions = {}, {}
        ob = fn = None
        call_ob = call_fn = None
        pending_calls = None
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if pending_calls is not None:
                    cost = int(line.split()[1]) if len(line.split()) > 1 else 0
                    callee = (call_ob or ob, call_fn)
                    if callee != fn:
                        self.edges[(fn, callee)][0] += pending_calls
                        self.edges[(fn, callee)][1] += cost
                        self.calls_in[callee] += pending_calls
                    pending_calls = None
                    call_ob = call_fn = None
                    continue
                key, sep, value = line.partition("=")
                if sep and key in ("ob", "cob", "fn", "cfn", "calls"):
                    if key == "ob":
                        ob = self._name(objects, value)
                    elif key == "cob":
                        call_ob = self._name(objects, value)
                    elif key == "fn":
                        fn = (ob, self._level(self._name(functions, value)))
                    elif key == "cfn":
                        call_fn = self._level(self._name(functions, value))
                    else:
                        pending_calls = int(value.split()[0])
                    continue
                if line.startswith("summary:"):
                    self.total = int(line.split()[1])
                    continue
                parts = line.split()
                if fn and len(parts) >= 2 and re.match(r"^([+-]?\d+|\*)$", parts[0]):
                    self.self_cost[fn] += int(parts[1])
        for fn, cost in self.self_cost.items():
            self.inclusive[fn] += cost
        for (caller, _), (_, cost) in self.edges.items():
            self.inclusive[caller] += cost

    @staticmethod
    def _level(name):
        return re.sub(r"'\d+$", "", name)


def label(fn):
    ob, name = fn
    return f"{name} [{os.path.basename(ob or '?')}]"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("-n", type=int, default=40, help="rows to print")
    parser.add_argument("--callees", metavar="NAME")
    parser.add_argument("--callers", metavar="NAME")
    args = parser.parse_args()
    a, b = Profile(args.a), Profile(args.b)
    print(f"total: {a.total / 1e6:.2f} M in A, {b.total / 1e6:.2f} M in B, "
          f"A - B = {(a.total - b.total) / 1e6:+.2f} M")

    if args.callees or args.callers:
        rows = collections.defaultdict(lambda: [0, 0, 0, 0])
        for p, i in ((a, 0), (b, 2)):
            for (caller, callee), (calls, cost) in p.edges.items():
                if (args.callees and args.callees in caller[1]) or (
                        args.callers and args.callers in callee[1]):
                    rows[(caller, callee)][i] += cost
                    rows[(caller, callee)][i + 1] += calls
        print(f"{'A - B (M)':>9} {'A (M)':>8} {'calls':>6} {'B (M)':>8} {'calls':>6}  caller -> callee")
        for (caller, callee), (ca, na, cb, nb) in sorted(
                rows.items(), key=lambda r: -max(r[1][0], r[1][2]))[:args.n]:
            print(f"{(ca - cb) / 1e6:+9.2f} {ca / 1e6:8.2f} {na:6} {cb / 1e6:8.2f} {nb:6}  "
                  f"{caller[1][:50]} -> {label(callee)[:110]}")
        return

    functions = set(a.inclusive) | set(b.inclusive)
    print(f"{'A - B (M)':>9} {'A (M)':>8} {'calls':>6} {'B (M)':>8} {'calls':>6}  function [object]")
    for fn in sorted(functions, key=lambda f: b.inclusive[f] - a.inclusive[f])[:args.n]:
        print(f"{(a.inclusive[fn] - b.inclusive[fn]) / 1e6:+9.2f} {a.inclusive[fn] / 1e6:8.2f} "
              f"{a.calls_in[fn]:6} {b.inclusive[fn] / 1e6:8.2f} {b.calls_in[fn]:6}  {label(fn)[:150]}")


if __name__ == "__main__":
    main()
