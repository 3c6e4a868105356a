#!/usr/bin/env python3
"""The menu scene "Level" driven headless by clicks: pick a target level on the list, press
play, and the level scene runs that level (the match section names the menu's level);
a locked icon changes nothing; saved progress decides the first selection."""
import json
import os
import subprocess
import sys
import tempfile

from playthrough import prefs_of, seed

BIN = sys.argv[1]
LIST = "/Canvas/Screens/GameLevelList"
PLAY = LIST + "/Info/PlayButton"


def icon(group, number):
    return f"{LIST}/Carousel/Groups/Group{group}/Level{number}"


def run(d, name, clicks, prefs, frames=60, extra=()):
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    steps = [{"t": 0.2, "do": "click", "path": "/Canvas/TabBar/TabLevels"}]
    steps += [{"t": 0.4 + 0.2 * i, "do": "click", "path": p} for i, p in enumerate(clicks)]
    steps += list(extra)
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([BIN, "--headless", "--scene", "Level", "--frames", str(frames), "--fixed-dt", "0.05",
                        "--seed", "3", "--prefs", prefs, "--script", script, "--state-out", state],
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    with open(state) as f:
        return json.load(f), r.stderr


def read(prefs, key):
    return prefs_of(prefs).get(key)


def main():
    failures = []

    def store_run(d, name, gold):
        """Opens the store tab with `gold` and buys the first offer (3 Still Air for 200) twice."""
        prefs = os.path.join(d, name + ".sqlite3")
        seed(prefs, "PlayerGold", "int", gold)
        buy = "/Canvas/Screens/Store/Boosters/Item0/BuyButton"
        s, _ = run(d, name, [], prefs, frames=30,
                   extra=[{"t": 0.2, "do": "click", "path": "/Canvas/TabBar/TabStore"},
                          {"t": 0.5, "do": "click", "path": buy}, {"t": 0.7, "do": "click", "path": buy}])
        return s, prefs

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        # First visit: level 1 is the only unlocked one; it plays in the range scene.
        shot = [{"t": 1.8, "do": "book_shot", "ring": 8}]
        s, err = run(d, "first", [icon(0, 1), PLAY], os.path.join(d, "first.sqlite3"), extra=shot)
        expect("first: scene", s.get("scene"), "Scene01")
        m = s.get("match") or {}
        expect("first: level", (m.get("level") or {}).get("object"), "Level1")
        expect("first: level name", (m.get("level") or {}).get("levelName"), "Range 1")
        expect("first: shots", m.get("shots"), 1)
        expect("first: score", m.get("score"), 8)
        if "click" in err and "fail" in err.lower():
            failures.append(f"first: a click was refused: {err}")

        # A locked icon does nothing: play still starts level 1.
        s, _ = run(d, "locked", [icon(0, 2), PLAY], os.path.join(d, "locked.sqlite3"))
        expect("locked: scene", s.get("scene"), "Scene01")
        expect("locked: level", ((s.get("match") or {}).get("level") or {}).get("object"), "Level1")

        # Without play the menu stays.
        s, _ = run(d, "idle", [icon(0, 1)], os.path.join(d, "idle.sqlite3"), frames=20)
        expect("idle: scene", s.get("scene"), "Level")

        # Saved progress: the first level of the second group is unlocked, so it is the
        # selection the list opens on, and play starts it without a click on its icon.
        prefs = os.path.join(d, "ridge.sqlite3")
        seed(prefs, "TargetLevelsLevelUnlock:GroupID1LevelID0", "text", "True")
        s, _ = run(d, "ridge", [PLAY], prefs)
        level = (s.get("match") or {}).get("level") or {}
        expect("ridge: scene", s.get("scene"), "Scene01")
        expect("ridge: level", (level.get("object"), level.get("group"), level.get("levelInGroup")), ("Level4", 1, 0))

        # Hunt: play goes through the loading screen into the hunt scene with the menu's level.
        s, _ = run(d, "hunt", [], os.path.join(d, "hunt.sqlite3"), frames=100,
                   extra=[{"t": 0.3, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
                          {"t": 0.5, "do": "click", "path": "/Canvas/Screens/Hunt/Info/Unlock/PlayButton"}])
        level = (s.get("match") or {}).get("level") or {}
        expect("hunt: scene", s.get("scene"), "Scene02")
        expect("hunt: level", (level.get("object"), level.get("goal")), ("Hunt1", "Kill"))

        # Store: enough gold for one purchase only; the second click is refused.
        s, prefs = store_run(d, "store", 250)
        expect("store: scene", s.get("scene"), "Level")
        expect("store: gold", (s.get("profile") or {}).get("gold"), 50)
        expect("store: boosters", read(prefs, "BoosterCountClearWind"), 3)

    for f in failures:
        print("FAIL", f)
    print(f"test_menus: {'FAILED' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
