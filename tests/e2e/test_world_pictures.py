#!/usr/bin/env python3
"""What the player sees of the world, in a real window under a virtual X server, from start-up
with a fresh store: the range at rest after the objective and the battle canyon each draw a sky
above, hazy mountains, and a ground in their own colours (green grass, sand), with the light and
shade of faceted low-poly forms rather than one flat fill. Skips without xvfb-run."""
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # no cache folder in the source tree
from playthrough import logged_errors, window_run  # noqa: E402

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
        # Both places play at once, each on an X server of its own.
        with ThreadPoolExecutor(len(PLACES)) as pool:
            runs = {name: pool.submit(window_run, BIN, d, name, steps, round(at * 20), 1 / 20)
                    for name, (steps, at, _, _) in PLACES.items()}
        for name, (_, _, ground_rule, ground_name) in PLACES.items():
            try:
                rows, _, stderr = runs[name].result()
            except RuntimeError as e:
                failures.append(str(e))
                continue
            failures.extend(f"{name}: logged {line}" for line in logged_errors(stderr))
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
