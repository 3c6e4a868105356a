#!/usr/bin/env python3
"""What the renderer asked of the GPU, along the player's path: from the start-up scene with a
fresh store through the menu into the range, the --state-out section "render" reports the
fixed test quality, the sun's shadow casters, the scattered growth drawn as instanced copies
(fewer draws than copies, some culled out of view) and the frame's draw calls, triangles and
texture memory within the budgets of the largest scene. Headless, so the counts come from the null
device: the same on every machine."""
import os
import sys
import tempfile

import playthrough

BIN = sys.argv[1]
DT = 0.05
LEVELS = "/Canvas/Screens/GameLevelList"
TO_RANGE = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
            {"t": 3.3, "do": "click", "path": f"{LEVELS}/Carousel/Groups/Group0/Level1"},
            {"t": 3.6, "do": "click", "path": f"{LEVELS}/Info/PlayButton"},
            {"t": 5.4, "do": "click", "path": "/GameHUD/Objective/Play"}]


def main():
    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "p.sqlite3")
        menu, _ = playthrough.run(BIN, d, "menu", [], 2.0, prefs, DT)
        state, _ = playthrough.run(BIN, d, "range", TO_RANGE, 7.0, os.path.join(d, "q.sqlite3"), DT)
    failures = []
    r = state.get("render", {})
    m = menu.get("render", {})
    if state.get("scene") == menu.get("scene"):
        failures.append(f"the menu did not lead into a level (scene {state.get('scene')})")
    if r.get("quality") != "Medium" or m.get("quality") != "Medium":
        failures.append(f"test runs draw at the fixed Medium level, got {r.get('quality')} / {m.get('quality')}")
    if not r.get("shadowCasters", 0) > 0:
        failures.append(f"the range's sun casts no shadows: {r}")
    if not 0 < r.get("drawCalls", 0) <= 400:
        failures.append(f"draw calls outside 1..400: {r.get('drawCalls')}")
    if not 0 < r.get("triangles", 0) <= 2_000_000:
        failures.append(f"triangles outside 1..2M: {r.get('triangles')}")
    if not 0 < r.get("textureBytes", 0) <= 256 * 1024 * 1024:
        failures.append(f"texture memory outside 1 B..256 MB: {r.get('textureBytes')}")
    if not 0 < r.get("instancedDraws", 0) < r.get("instances", 0):
        failures.append(f"the range's growth is not drawn as instanced copies: {r}")
    if not r.get("culled", 0) > 0:
        failures.append(f"nothing of the range is out of view: {r}")
    if r.get("shadowDrawCalls", 0) > r.get("drawCalls", 0):
        failures.append(f"shadow draws are part of the draw calls: {r}")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print(f"range: {r}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
