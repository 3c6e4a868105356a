#!/usr/bin/env python3
"""What the player sees of the world, in a real window under a virtual X server, from start-up
with a fresh store: the range at rest after the objective and the battle canyon each draw a sky
above, hazy mountains, and a ground in their own colours (green grass, sand), with the light and
shade of faceted low-poly forms rather than one flat fill. Skips without xvfb-run."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_screenshot import read_png  # noqa: E402

BIN = sys.argv[1]
WIDTH, HEIGHT = 1280, 720
LEVELS = "/Canvas/Screens/GameLevelList"

# Each place: the clicks from start-up, when to look, and the ground's colour rule.
PLACES = {
    "range": ([{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
               {"t": 3.6, "do": "click", "path": LEVELS + "/Info/PlayButton"},
               {"t": 5.4, "do": "click", "path": "/GameHUD/Objective/Play"}], 6.5,
              lambda r, g, b: g > r + 8 and g > b + 8, "green grass"),
    "battle": ([{"t": 1.6, "do": "click", "path": "/Canvas/TabBar/TabBattle"},
                {"t": 2.0, "do": "click", "path": "/Canvas/Screens/Battle/BattleButton"},
                {"t": 9.7, "do": "click", "path": "/GameHUD/Objective/Play"}], 11.0,
               lambda r, g, b: r > g > b + 10, "sand"),
}


def region(rows, box):
    x0, y0, x1, y1 = box
    return [rows[y][x] for y in range(y0, y1, 3) for x in range(x0, x1, 3)]


def share(pixels, rule):
    return sum(1 for p in pixels if rule(*p)) / max(1, len(pixels))


def main():
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIP: no xvfb-run; the world picture test needs a virtual X server")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
        asan = os.environ.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"  # Mesa's, see test_screenshot
        # Both places play at once, each on an X server of its own.
        runs = {}
        for name, (steps, at, _, _) in PLACES.items():
            shot, script = os.path.join(d, name + ".png"), os.path.join(d, name + ".json")
            with open(script, "w") as f:
                json.dump(steps, f)
            runs[name] = (shot, subprocess.Popen(
                [xvfb, "-a", "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", BIN, "--frames", str(round(at * 20)),
                 "--fixed-dt", str(1 / 20), "--size", f"{WIDTH}x{HEIGHT}", "--seed", "1",
                 "--prefs", os.path.join(d, name + ".sqlite3"), "--script", script, "--screenshot", shot],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env))
        for name, (_, _, ground_rule, ground_name) in PLACES.items():
            shot, proc = runs[name]
            _, stderr = proc.communicate(timeout=240)
            if proc.returncode != 0 or not os.path.exists(shot):
                failures.append(f"{name}: window run exited {proc.returncode}: {stderr[-600:]}")
                continue
            failures.extend(f"{name}: logged {line}" for line in stderr.splitlines() if line.startswith("error:"))
            rows = read_png(shot)[2]
            sky = region(rows, (300, 120, 980, 150))
            ground = region(rows, (120, 420, 360, 520))  # beside the HUD buttons, above the bench
            horizon = region(rows, (0, 190, WIDTH, 330))
            if share(sky, lambda r, g, b: b > r + 20) < 0.8:
                failures.append(f"{name}: the top of the view is not sky")
            if share(ground, ground_rule) < 0.7:
                failures.append(f"{name}: the ground under the view is not {ground_name}")
            # Faceted hills, trees and mountains light each face its own way; one fill would not.
            if len(set(horizon)) < 200:
                failures.append(f"{name}: the horizon has {len(set(horizon))} colours, a flat picture")
    for f in failures:
        print("FAIL:", f)
    print("world pictures:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
