#!/usr/bin/env python3
"""The inspector in a window run under a virtual X server: F1 opens it over the game started
from start-up (--state-out says it is open and drawn), F1 again closes it, and a run that never
presses F1 never sets it up. A headless run has no window and so no inspector. Skips without
xvfb-run."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import playthrough

BIN = sys.argv[1]


def window_run(d, name, steps, frames=120):
    # Every frame drawn: the inspector reads its keys in the frames it draws.
    _, state, _ = playthrough.window_run(BIN, d, name, steps, frames, 0.0166667, every_frame=True)
    return state, os.path.join(d, name + ".png")


def main():
    if not shutil.which("xvfb-run"):
        print("SKIP: no xvfb-run; the inspector needs a window")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as d:
        opened, shot = window_run(d, "opened", [{"t": 1.0, "do": "key", "key": "f1"}])
        inspector = opened.get("window", {}).get("inspector", {})
        if inspector != {"open": True, "drawn": True}:
            failures.append(f"F1 did not open the inspector: {inspector}")
        if os.environ.get("FARSHOT_KEEP_SCREENSHOT"):
            shutil.copy(shot, os.environ["FARSHOT_KEEP_SCREENSHOT"])

        closed, _ = window_run(d, "closed", [{"t": 0.5, "do": "key", "key": "f1"},
                                             {"t": 1.0, "do": "key", "key": "f1"}])
        if closed.get("window", {}).get("inspector", {}).get("open") is not False:
            failures.append(f"F1 again did not close it: {closed.get('window')}")

        never, _ = window_run(d, "never", [], frames=30)
        if never.get("window", {}).get("inspector") != {"open": False, "drawn": False}:
            failures.append(f"a run without F1 set the inspector up: {never.get('window')}")

        script = os.path.join(d, "headless.json")
        with open(script, "w") as f:
            json.dump([{"t": 0.2, "do": "key", "key": "f1"}], f)
        state = os.path.join(d, "headless.state.json")
        r = subprocess.run([BIN, "--headless", "--frames", "30", "--fixed-dt", "0.0166667", "--prefs",
                            os.path.join(d, "h.sqlite3"), "--script", script, "--state-out", state],
                           capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            failures.append(f"headless run exited {r.returncode}: {r.stderr}")
        elif "window" in json.load(open(state)):
            failures.append("a headless run has a window section")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("inspector: F1 opens and closes it; closed and headless runs never set it up")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
