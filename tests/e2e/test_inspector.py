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

BIN = sys.argv[1]


def window_run(d, name, steps, frames=120):
    xvfb = shutil.which("xvfb-run")
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    shot = os.path.join(d, name + ".png")
    with open(script, "w") as f:
        json.dump(steps, f)
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    # Mesa drops a few allocations when a GL context closes; the leak check would only see those.
    asan = os.environ.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
    cmd = [xvfb, "-a", "-s", "-screen 0 1280x720x24", BIN, "--size", "1280x720", "--frames", str(frames),
           "--fixed-dt", "0.0166667", "--seed", "1", "--prefs", os.path.join(d, name + ".sqlite3"),
           "--script", script, "--state-out", state, "--screenshot", shot]
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=240, env=env)
    if r.returncode != 0:
        raise RuntimeError(f"{name}: window run exited {r.returncode}\n{r.stderr}")
    with open(state) as f:
        return json.load(f), shot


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
