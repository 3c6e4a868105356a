#!/usr/bin/env python3
"""The arsenal in the real binary: with 500 gold the player opens the arsenal tab, buys the
300-gold second rifle and equips it; the store then holds the gold, the purchase and the
choice under their keys, and a second run of the game has the rifle equipped again."""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
SCREEN = "/Canvas/Screens/Arsenal"


def run(content, prefs, state, steps, d):
    script = os.path.join(d, "script.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    return subprocess.run([BIN, "--headless", "--content", content, "--scene", "Level", "--frames", "40",
                           "--fixed-dt", "0.05", "--prefs", prefs, "--script", script, "--state-out", state],
                          capture_output=True, text=True, timeout=120)


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        content = os.path.abspath(CONTENT)
        prefs = os.path.join(d, "prefs.sqlite3")
        state = os.path.join(d, "state.json")
        db = sqlite3.connect(prefs)
        db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                   "CHECK (kind IN ('int','float','text')), value NOT NULL)")
        db.execute("INSERT INTO prefs VALUES ('PlayerGold', 'int', 2000)")
        db.commit()
        db.close()

        r = run(content, prefs, state, [
            {"t": 0.5, "do": "click", "path": "/Canvas/TabBar/TabArsenal"},
            {"t": 0.7, "do": "click", "path": SCREEN + "/List/Item1"},
            {"t": 0.9, "do": "click", "path": SCREEN + "/BuyButton"},
            {"t": 1.1, "do": "click", "path": SCREEN + "/ChooseButton"}], d)
        expect("first run exit code", r.returncode, 0)
        errors = [line for line in (r.stdout + r.stderr).splitlines() if line.startswith("error")]
        expect("first run error lines", errors, [])
        with open(state) as f:
            arsenal = json.load(f).get("arsenal", {})
        expect("shown", (arsenal.get("present"), arsenal.get("shown")), (True, True))
        expect("equipped after choose", (arsenal.get("gun"), arsenal.get("redDot"), arsenal.get("bullet")),
               ("Rifle02", "Scope01", "Bullet01"))
        expect("buttons", (arsenal.get("buyShown"), arsenal.get("chooseShown")), (False, True))

        db = sqlite3.connect(prefs)
        stored = dict(db.execute("SELECT key, value FROM prefs WHERE kind = 'int'").fetchall())
        db.close()
        expect("gold", stored.get("PlayerGold"), 200)
        expect("purchase", stored.get("UnlockRifle02"), 1)
        expect("choice", stored.get("PlayerChooseGunID"), 1)

        # A second run of the game: the menu puts the stored choice back.
        r = run(content, prefs, state, [], d)
        expect("second run exit code", r.returncode, 0)
        with open(state) as f:
            arsenal = json.load(f).get("arsenal", {})
        expect("equipped after restart", arsenal.get("gun"), "Rifle02")

    for f in failures:
        print("FAIL", f)
    print("arsenal e2e:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
