#!/usr/bin/env python3
"""Frame pacing in a window under a virtual X server, where the swap does not wait for
vsync: a real-time run from the start-up scene holds the 60 fps target the start-up sets
(never faster), while --fixed-dt runs, window or headless, are not held back. Skips (77)
without xvfb-run."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from playthrough import window_env

BIN = sys.argv[1]
SKIP = 77


def run(d, name, extra, window):
    state = os.path.join(d, name + ".state.json")
    cmd = [BIN, "--frames", "150", "--size", "1280x720", "--seed", "1", "--prefs", os.path.join(d, name + ".sqlite3"),
           "--state-out", state] + extra
    env = window_env(SDL_AUDIODRIVER="dummy")
    if window:
        cmd = [shutil.which("xvfb-run"), "-a", "-s", "-screen 0 1280x720x24"] + cmd
    else:
        cmd.append("--headless")
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=240, env=env)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    with open(state) as f:
        return json.load(f)["pacing"]


def main():
    if not shutil.which("xvfb-run"):
        print("SKIP: no xvfb-run; frame pacing is measured in a window")
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as d:
        p = run(d, "window", [], True)
        print("window run:", p)
        if (p["limited"], p["targetFrameRate"], p["frames"]) != (True, 60, 150):
            failures.append(f"window run: limited, target, frames = {p}")
        # The limiter's promise is an upper bound: a busy machine may only be slower.
        if not 0 < p["framesPerSecond"] <= 63:
            failures.append(f"window run at {p['framesPerSecond']:.1f} fps; the target is 60")
        for name, window in (("fixed_window", True), ("fixed_headless", False)):
            p = run(d, name, ["--fixed-dt", "0.0166667"], window)
            if (p["limited"], p["frames"]) != (False, 150):
                failures.append(f"{name}: a --fixed-dt run is not held to the frame rate: {p}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
