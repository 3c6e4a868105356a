#!/usr/bin/env python3
"""The binary headless: frame count and clocks in --state-out, bad options, no display."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]


def run(args, env=None, timeout=120):
    return subprocess.run([BIN, *args], capture_output=True, text=True, timeout=timeout, env=env)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        state = os.path.join(d, "s.json")
        prefs = os.path.join(d, "p.sqlite3")
        r = run(["--headless", "--frames", "120", "--fixed-dt", "0.0166667", "--state-out", state, "--prefs", prefs])
        if r.returncode != 0:
            failures.append(f"headless run exited {r.returncode}: {r.stderr}")
        else:
            s = json.load(open(state))
            if s.get("frames") != 120:
                failures.append(f"frames {s.get('frames')} != 120")
            if abs(s.get("time", 0) - 2.0) > 1e-3:
                failures.append(f"time {s.get('time')} != 2.0")

        r = run(["--frames", "ten"])
        if r.returncode != 2 or "--frames" not in r.stderr:
            failures.append(f"bad --frames: rc {r.returncode}, stderr {r.stderr!r}")
        r = run(["--bogus"])
        if r.returncode != 2 or "unknown option --bogus" not in r.stderr:
            failures.append(f"unknown option: rc {r.returncode}, stderr {r.stderr!r}")

        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["SDL_VIDEODRIVER"] = "x11"
        r = run(["--frames", "1", "--prefs", prefs], env=env)
        if r.returncode == 0 or "--headless" not in r.stderr or r.returncode < 0:
            failures.append(f"no display: rc {r.returncode}, stderr {r.stderr!r}")

        # An unknown start scene falls back to the start-up scene with one clear line.
        r = run(["--headless", "--frames", "2", "--scene", "NoSuchScene", "--state-out", state, "--prefs", prefs])
        if r.returncode != 0 or "NoSuchScene" not in r.stderr or "starting in 'Init' instead" not in r.stderr:
            failures.append(f"unknown scene: rc {r.returncode}, stderr {r.stderr!r}")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
