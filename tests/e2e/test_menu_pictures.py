#!/usr/bin/env python3
"""What the menu and the loading screen draw, in a real window under a virtual X server, from
"Init" with a fresh store: the loading screen's backdrop picture and its random emblem (two
seeds that pick different emblems draw different pictures), the menu's backdrop behind the
screens, and the arsenal's 3D preview, seen and turned by a drag across it. Skips without
xvfb-run."""
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
from playthrough import logged_errors, window_run  # noqa: E402

BIN = sys.argv[1]
WIDTH, HEIGHT = 1280, 720


def colours(rows, box):
    x0, y0, x1, y1 = box
    return {rows[y][x] for y in range(y0, y1, 2) for x in range(x0, x1, 2)}


def changed(a, b, box, by=24):
    """Pixels of `box` (every other one) whose colour differs by more than `by` in a channel."""
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2)
               if max(abs(p - q) for p, q in zip(a[y][x], b[y][x])) > by)


def main():
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIP: no xvfb-run; the menu picture test needs a virtual X server")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as d:
        count = [0]

        def shoot(frames, seed=1, steps=()):
            count[0] += 1
            try:
                rows, state, stderr = window_run(BIN, d, str(count[0]), steps, frames, 1 / 60, seed=seed)
            except RuntimeError as e:
                failures.append(str(e))
                return None, {}
            failures.extend(f"run {count[0]} logged {line}" for line in logged_errors(stderr))
            return rows, state

        # The loading screen, half a second in: a picture behind the bar, not a flat fill.
        load_a, s = shoot(30, seed=4)
        menu = s.get("menu") or {}
        expect_load = (s.get("scene"), (menu.get("backdrop") or {}).get("quadVertices"))
        if expect_load != ("Load", 4):
            failures.append(f"loading screen: scene and backdrop quad {expect_load}")
        sky = (0, 0, WIDTH, 200)
        if load_a and len(colours(load_a, sky)) < 20:
            failures.append(f"loading screen: the top of the screen is a flat fill ({len(colours(load_a, sky))} colours)")
        # Seeds 4 and 5 draw different emblems; the picture in the middle changes with them.
        load_b, s5 = shoot(30, seed=5)
        picks = (menu.get("randomSprite"), (s5.get("menu") or {}).get("randomSprite"))
        if None in picks or picks[0] == picks[1]:
            failures.append(f"loading screen: emblems {picks}, expected two different pictures")
        elif load_a and load_b and changed(load_a, load_b, (540, 130, 740, 370)) < 300:
            failures.append(f"loading screen: emblems {picks} look the same on screen")

        # The arsenal: the preview is drawn over the menu's backdrop, and a drag across it turns the model.
        tab = [{"t": 2.0, "do": "click", "path": "/Canvas/TabBar/TabArsenal"}]
        drag = [{"t": 2.5, "do": "press", "x": 500, "y": 400}, {"t": 2.55, "do": "move", "x": 560, "y": 400},
                {"t": 2.6, "do": "move", "x": 640, "y": 400}, {"t": 2.65, "do": "move", "x": 700, "y": 400},
                {"t": 2.7, "do": "release", "x": 700, "y": 400}]
        still, s = shoot(180, steps=tab)
        turned, t = shoot(180, steps=tab + drag)
        yaws = ((s.get("arsenal") or {}).get("modelYaw"), (t.get("arsenal") or {}).get("modelYaw"))
        if yaws != (0, -100):
            failures.append(f"arsenal: model turned by {yaws}, expected (0, -100) for a 200 px drag")
        if still and len(colours(still, (20, 260, 360, 400))) < 20:
            failures.append("arsenal: the menu backdrop is not drawn beside the preview")
        # The preview camera's part of the screen, from the arsenal's viewport rule at 1280x720.
        preview = (240, 170, 1240, 400)
        if still and turned and changed(still, turned, preview) < 100:
            failures.append("arsenal: turning the model changed nothing on screen; the preview is hidden")

    for f in failures:
        print("FAIL:", f)
    print("menu pictures:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
