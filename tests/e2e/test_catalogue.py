#!/usr/bin/env python3
"""The shipped target catalogue along the player's path: from the start-up scene with a fresh
store the levels tab lists every level of every group, a locked icon of a later group starts
nothing but the first level, and a level the player has reached in the last group plays at its
own distance with its own wind and limit."""
import os
import sys
import tempfile

import playthrough
from playthrough import seed

BIN = sys.argv[1]
DT = 0.05
LEVELS = "/Canvas/Screens/GameLevelList"
GROUPS = 3
PER_GROUP = 10


def icon(group, number):
    return f"{LEVELS}/Carousel/Groups/Group{group}/Level{number}"


def menu(*clicks):
    steps = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"}]
    steps += [{"t": 3.3, "do": "click", "path": p} for p in clicks]
    steps.append({"t": 3.6, "do": "click", "path": f"{LEVELS}/Info/PlayButton"})
    return steps


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, want {want!r}")

    with tempfile.TemporaryDirectory() as d:
        s, _ = playthrough.run(BIN, d, "list", [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"}],
                               4.0, os.path.join(d, "list.sqlite3"), DT)
        names = [i["name"] for i in ((s.get("menu") or {}).get("levelList") or {}).get("icons", [])]
        expect("list: every level has its icon, numbered on across groups",
               sorted(names, key=lambda n: int(n[5:])), [f"Level{n + 1}" for n in range(GROUPS * PER_GROUP)])

        # Fresh store: a later level of the first group is locked, so play starts the first level.
        s, _ = playthrough.run(BIN, d, "locked", menu(icon(0, 7)), 4.5, os.path.join(d, "locked.sqlite3"), DT)
        expect("locked: level", ((s.get("match") or {}).get("level") or {}).get("object"), "Level1")

        # Reached: the last level of the last group, the hardest on the range; the list opens
        # on its group, where its icon can be clicked.
        prefs = os.path.join(d, "summit.sqlite3")
        seed(prefs, "TargetLevelsLevelUnlock:GroupID2LevelID9", "text", "True")
        s, _ = playthrough.run(BIN, d, "summit", menu(icon(2, 30)), 6.0, prefs, DT)
        m = s.get("match") or {}
        level = m.get("level") or {}
        expect("summit: scene", s.get("scene"), "Scene01")
        expect("summit: level", (level.get("object"), level.get("group"), level.get("levelInGroup"), level.get("limit")),
               ("Summit10", 2, 9, "Bullet"))
        wind = (m.get("wind") or {}).get("intensity")
        expect("summit: strong wind", wind is not None and 2.0 <= wind <= 3.0, True)
        group = (s.get("targets") or {}).get("group") or {}
        depth = (group.get("position") or [0, 0, 0])[2]
        expect("summit: the target stands 150 m out", round(depth), 150)

    for f in failures:
        print("FAIL:", f)
    print(f"test_catalogue: {'FAILED' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
