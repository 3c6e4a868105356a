#!/usr/bin/env python3
"""The edge inset from Settings, along the player's path on a fresh store: two clicks on its row
take it to Medium (80 canvas units), store it, and move the top bar's buttons and the screens off
both sides at once; the next start reads it back, and in a level the fire button keeps off the
right edge by it. Rectangles come from the "screen" section's graphics (1920x1080: one canvas
unit per pixel)."""
import os
import sys
import tempfile

from playthrough import prefs_of, run

BIN = sys.argv[1]
DT = 1 / 60
ROW = "/Canvas/Settings/Controls/List/Rows/SafeArea"
SETTING = "/Canvas/TopBar/SettingButton"
SIZE = ["--size", "1920x1080"]


def rect(state, path):
    for g in state.get("screen", {}).get("graphics", []):
        if g["path"] == path:
            return g["rect"]
    return None


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "p.sqlite3")
        s, _ = run(BIN, d, "before", [{"t": 1.6, "do": "click", "path": SETTING}], 2.2, os.path.join(d, "b.sqlite3"), DT,
                   extra=SIZE)
        before = rect(s, SETTING)
        expect("no inset on a fresh store", s["menu"]["settingsPanel"].get("safeAreaInset"), 0)
        # The row is below the list's mask at first: a slow drag up (its centre is at 1580, 514),
        # held still before the release, brings it into view (the list's inertia carries on).
        x, y = 1580, 514
        steps = [{"t": 1.6, "do": "click", "path": SETTING}, {"t": 1.9, "do": "press", "x": x, "y": y - 150}]
        steps += [{"t": 1.9 + 0.05 * i, "do": "move", "x": x, "y": y - 150 + 10 * i} for i in range(1, 7)]
        steps += [{"t": 2.6, "do": "release", "x": x, "y": y - 90},
                  {"t": 3.0, "do": "click", "path": ROW}, {"t": 3.2, "do": "click", "path": ROW}]
        s, _ = run(BIN, d, "inset", steps, 3.6, prefs, DT, extra=SIZE)
        expect("inset chosen", s["menu"]["settingsPanel"].get("safeAreaInset"), 80)
        expect("inset stored", prefs_of(prefs).get("SafeAreaInset"), 80)
        after = rect(s, SETTING)
        if before and after:
            expect("settings button moved off the right edge", round(before[2] - after[2]), 80)
        else:
            failures.append(f"settings button not drawn: {before} {after}")

        # The next start reads the stored inset; in a level the fire button gives way too.
        LEVELS = "/Canvas/Screens/GameLevelList"
        play = [{"t": 1.6, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                {"t": 1.9, "do": "click", "path": f"{LEVELS}/Carousel/Groups/Group0/Level1"},
                {"t": 2.2, "do": "click", "path": f"{LEVELS}/Info/PlayButton"},
                {"t": 4.45, "do": "click", "path": "/GameHUD/Objective/Play"}]
        fire = "/PlayerRoot/PlayerRig/Controls/Fire"
        s, _ = run(BIN, d, "level", play, 5.0, prefs, DT, extra=SIZE)
        got = rect(s, fire)
        s0, _ = run(BIN, d, "level0", play, 5.0, os.path.join(d, "c.sqlite3"), DT, extra=SIZE)
        plain = rect(s0, fire)
        if got and plain:
            expect("fire button off the right edge", round(plain[2] - got[2]), 80)
        else:
            failures.append(f"fire button not drawn: {got} {plain}")

    if failures:
        print("\n".join(failures))
        return 1
    print("safe area: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
