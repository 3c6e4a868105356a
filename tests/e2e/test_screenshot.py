#!/usr/bin/env python3
"""The window build under a virtual X server: the render test scene drawn into a real window,
saved with --screenshot, and chosen pixels checked against the colours the scene asks for:
a lit box, a strip with vertex colours, a camera's render texture shown on a quad, and a UI
panel with Latin and CJK text, an image, a button and a slider. Skips without xvfb-run."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from playthrough import read_png, window_env  # noqa: E402

BIN = sys.argv[1]
WIDTH, HEIGHT = 1280, 720


def rgb(r, g, b):
    return tuple(round(v * 255) for v in (r, g, b))


# (what, x, y from the top, expected colour, tolerance per channel)
EXPECTED = [
    ("background", 100, 100, rgb(0.1, 0.16, 0.27), 12),
    ("strip, yellow start", 420, 477, rgb(1, 1, 0), 30),
    ("strip, blend in the middle", 640, 477, rgb(0.5, 1, 0.5), 30),
    ("strip, cyan end", 860, 477, rgb(0, 1, 1), 30),
    ("render texture: the scope's subject", 913, 305, rgb(0.1, 0.75, 1), 16),
    ("render texture: the scope's clear colour", 805, 200, rgb(1, 0.84, 0), 16),
    ("UI panel", 460, 560, rgb(0.16, 0.17, 0.2), 12),
    ("image, green cell", 500, 600, (0, 200, 80), 16),
    ("image, white cell", 565, 600, (255, 255, 255), 16),
    ("button", 650, 610, rgb(0.19, 0.44, 0.88), 16),
    ("slider fill at one half", 960, 633, rgb(0.95, 0.6, 0.1), 16),
    ("slider track past the fill", 1200, 633, rgb(0.3, 0.3, 0.35), 16),
]

# (what, x0, y0, x1, y1): rectangles that must hold white text ink
TEXT = [
    ("Latin title", 27, 567, 440, 620),
    ("CJK subtitle", 27, 633, 300, 693),
    ("button caption", 680, 605, 830, 662),
]


def check(rows):
    failures = []
    for what, x, y, want, tol in EXPECTED:
        got = rows[y][x]
        if any(abs(g - w) > tol for g, w in zip(got, want)):
            failures.append(f"{what} at ({x}, {y}): got {got}, expected {want} +-{tol}")
    # The box is lit: its faces toward the light are bright red, the one facing away dark.
    lit, shaded = rows[290][420], rows[385][360]
    if not (lit[0] > 150 and lit[1] < 70 and lit[2] < 70):
        failures.append(f"lit box face at (420, 290): {lit} is not bright red")
    if not (shaded[0] < lit[0] * 0.6 and shaded[0] > shaded[2]):
        failures.append(f"shaded box face at (360, 385): {shaded} is not a darker red than {lit}")
    for what, x0, y0, x1, y1 in TEXT:
        ink = sum(1 for y in range(y0, y1) for x in range(x0, x1) if min(rows[y][x]) > 200)
        if ink < 150:
            failures.append(f"{what}: only {ink} text pixels in ({x0}, {y0})-({x1}, {y1})")
    return failures


def main():
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIP: no xvfb-run; the screenshot test needs a virtual X server")
        return 77
    with tempfile.TemporaryDirectory() as d:
        shot = os.path.join(d, "out.png")
        env = window_env()
        cmd = [xvfb, "-a", "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", BIN, "--scene", "RenderTest", "--frames", "5",
               "--size", f"{WIDTH}x{HEIGHT}", "--screenshot", shot, "--prefs", os.path.join(d, "p.sqlite3")]
        r = subprocess.run(cmd, capture_output=True, text=True, timeout=240, env=env)
        if r.returncode != 0 or not os.path.exists(shot):
            print(f"FAIL: window run exited {r.returncode}\n{r.stderr}")
            return 1
        errors = [l for l in r.stderr.splitlines() if l.startswith("error:")]
        width, height, rows = read_png(shot)
        failures = [] if (width, height) == (WIDTH, HEIGHT) else [f"screenshot is {width}x{height}"]
        if not failures:
            failures = check(rows)
        failures += [f"logged {l}" for l in errors]
        if failures and os.environ.get("FARSHOT_KEEP_SCREENSHOT"):
            shutil.copy(shot, os.environ["FARSHOT_KEEP_SCREENSHOT"])
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("screenshot: every checked pixel matches")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
