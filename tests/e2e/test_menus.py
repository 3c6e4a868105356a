#!/usr/bin/env python3
"""The menu scene "Level" driven headless by clicks: pick a target level on the list, press
play, and the level scene runs that level (the match section names the menu's level);
a locked icon changes nothing; saved progress decides the first selection."""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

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


def seed_unlock(prefs, key):
    """Writes one unlock into a fresh store as the game stores it (text "True")."""
    db = sqlite3.connect(prefs)
    try:
        db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                   "CHECK (kind IN ('int','float','text')), value NOT NULL)")
        db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 'text', 'True')", (key,))
        db.commit()
    finally:
        db.close()


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        # First visit: level 1 is the only unlocked one; it plays in the range scene.
        shot = [{"t": 1.8, "do": "book_shot", "ring": 8}]
        s, err = run(d, "first", [icon(0, 1), PLAY], os.path.join(d, "first.sqlite3"), extra=shot)
        expect("first: scene", s.get("scene"), "ShooterRange")
        m = s.get("match") or {}
        expect("first: level", (m.get("level") or {}).get("object"), "Level1")
        expect("first: level name", (m.get("level") or {}).get("levelName"), "Range 1")
        expect("first: shots", m.get("shots"), 1)
        expect("first: score", m.get("score"), 8)
        if "click" in err and "fail" in err.lower():
            failures.append(f"first: a click was refused: {err}")

        # A locked icon does nothing: play still starts level 1.
        s, _ = run(d, "locked", [icon(0, 2), PLAY], os.path.join(d, "locked.sqlite3"))
        expect("locked: scene", s.get("scene"), "ShooterRange")
        expect("locked: level", ((s.get("match") or {}).get("level") or {}).get("object"), "Level1")

        # Without play the menu stays.
        s, _ = run(d, "idle", [icon(0, 1)], os.path.join(d, "idle.sqlite3"), frames=20)
        expect("idle: scene", s.get("scene"), "Level")

        # Saved progress: the first level of the second group is unlocked, so it is the
        # selection the list opens on, and play starts it without a click on its icon.
        prefs = os.path.join(d, "ridge.sqlite3")
        seed_unlock(prefs, "TargetLevelsLevelUnlock:GroupID1LevelID0")
        s, _ = run(d, "ridge", [PLAY], prefs)
        level = (s.get("match") or {}).get("level") or {}
        expect("ridge: scene", s.get("scene"), "ShooterRange")
        expect("ridge: level", (level.get("object"), level.get("group"), level.get("levelInGroup")), ("Level4", 1, 0))

    for f in failures:
        print("FAIL", f)
    print(f"test_menus: {'FAILED' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
