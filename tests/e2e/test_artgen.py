#!/usr/bin/env python3
"""tools/artgen as the build runs it: two runs write the same bytes, and the same bytes as the
pictures the build left in content/resources (so a picture never changes between machines or
builds without its code changing); a run that cannot write its pictures fails instead of
reporting success; a run without an output folder prints its usage and fails."""
import filecmp
import os
import subprocess
import sys
import tempfile

BIN = os.path.abspath(sys.argv[1])
ARTGEN = os.path.join(os.path.dirname(BIN), "tools", "artgen", "artgen")
RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "resources")


def pictures(root):
    out = []
    for d, _, files in os.walk(root):
        out += [os.path.relpath(os.path.join(d, f), root) for f in files if f.endswith(".png")]
    return sorted(out)


def main():
    failures = []
    if not os.path.exists(ARTGEN):
        print(f"FAIL: no artgen at {ARTGEN}")
        return 1
    with tempfile.TemporaryDirectory() as d:
        runs = []
        for name in ("a", "b"):
            out = os.path.join(d, name)
            r = subprocess.run([ARTGEN, out], capture_output=True, text=True, timeout=240)
            if r.returncode != 0:
                failures.append(f"run {name} exited {r.returncode}: {r.stderr[-400:]}")
            runs.append(out)
        if not failures:
            a, b = pictures(runs[0]), pictures(runs[1])
            if not a:
                failures.append("artgen wrote no pictures")
            if a != b:
                failures.append(f"the two runs wrote different files: {sorted(set(a) ^ set(b))}")
            for f in a:
                if not filecmp.cmp(os.path.join(runs[0], f), os.path.join(runs[1], f), shallow=False):
                    failures.append(f"{f}: two runs wrote different bytes")
                built = os.path.join(RESOURCES, f)
                if not os.path.exists(built):
                    failures.append(f"{f}: the build did not leave it in content/resources")
                elif not filecmp.cmp(os.path.join(runs[0], f), built, shallow=False):
                    failures.append(f"{f}: differs from the build's copy in content/resources")
            leftovers = [f for _, _, files in os.walk(runs[0]) for f in files if ".tmp" in f]
            if leftovers:
                failures.append(f"temporary files left behind: {leftovers[:3]}")

        # A folder under a plain file can never be made: every picture fails to write.
        blocker = os.path.join(d, "plain-file")
        open(blocker, "w").close()
        r = subprocess.run([ARTGEN, os.path.join(blocker, "out")], capture_output=True, text=True, timeout=240)
        if r.returncode == 0:
            failures.append("a run that could not write its pictures reported success")
        elif "artgen: cannot" not in r.stderr:
            failures.append(f"an unwritable output says nothing useful: {r.stderr[-300:]!r}")

        r = subprocess.run([ARTGEN], capture_output=True, text=True, timeout=60)
        if r.returncode != 2 or "usage" not in r.stderr:
            failures.append(f"no argument: exit {r.returncode}, stderr {r.stderr!r}")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("artgen: the same pictures every run, failures reported")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
