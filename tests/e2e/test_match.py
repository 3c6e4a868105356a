#!/usr/bin/env python3
"""Whole matches played headless with booked shots: the code-built level scenes
MatchTestLevels, MatchTestBattle and MatchTestHunt, checked through --state-out and the
preferences database."""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
DT = "0.05"


def play(d, scene, shots, frames, prefs, name):
    """Runs `scene` with one book_shot step per (t, ring, extra) and returns the state."""
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    steps = [dict({"t": t, "do": "book_shot", "ring": ring}, **extra) for t, ring, extra in shots]
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([BIN, "--headless", "--scene", scene, "--frames", str(frames), "--fixed-dt", DT, "--seed", "7",
                        "--prefs", prefs, "--script", script, "--state-out", state],
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"{scene} exited {r.returncode}: {r.stderr}")
    if "book_shot" in r.stderr:
        raise RuntimeError(f"{scene}: a booked shot was refused: {r.stderr}")
    with open(state) as f:
        return json.load(f)


def prefs_of(path):
    db = sqlite3.connect(path)
    try:
        return {k: (kind, v) for k, kind, v in db.execute("SELECT key, kind, value FROM prefs")}
    finally:
        db.close()


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r} != {want!r}")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        # Level 1 of the three-level catalogue: five bullets, stars at 10 / 20 / 30.
        prefs = os.path.join(d, "levels.sqlite3")
        s = play(d, "MatchTestLevels", [(0.2 + 0.2 * i, ring, {}) for i, ring in enumerate([5, 5, 5, 5, 4])], 40,
                 prefs, "two_stars")
        m = s["match"]
        expect(failures, "scene", s.get("scene"), "MatchTestLevels")
        expect(failures, "status", m["status"], "LevelComplete")
        expect(failures, "score", m["score"], 24)
        expect(failures, "shots", m["shots"], 5)
        expect(failures, "stars", m["starLevel"], 2)
        expect(failures, "rewards", (m["rewardCoin"], m["rewardExp"]), (200, 200))
        expect(failures, "new best", m["isNewBestScore"], True)
        p = prefs_of(prefs)
        expect(failures, "star key", p.get("TestLevelsStarCount:GroupID0LevelID0"), ("int", 2))
        expect(failures, "best key", p.get("TestLevelsLevelBestScore:GroupID0LevelID0"), ("int", 24))
        expect(failures, "next unlock", p.get("TestLevelsLevelUnlock:GroupID0LevelID1"), ("text", "True"))
        expect(failures, "gold", p.get("PlayerGold"), ("int", 200))
        expect(failures, "exp", p.get("PlayerExp"), ("int", 200))
        level_keys = sorted(k for k in p if k.startswith("TestLevels"))
        expect(failures, "level keys", level_keys,
               ["TestLevelsLevelBestScore:GroupID0LevelID0", "TestLevelsLevelUnlock:GroupID0LevelID1",
                "TestLevelsStarCount:GroupID0LevelID0"])

        # Replayed for three stars: the third shot ends it at once; only the new star pays.
        s = play(d, "MatchTestLevels", [(0.2, 10, {}), (0.4, 10, {}), (0.6, 10, {})], 30, prefs,
                 "three_stars")
        m = s["match"]
        expect(failures, "replay status", m["status"], "LevelComplete")
        expect(failures, "replay shots", m["shots"], 3)
        expect(failures, "replay rewards", m["rewardCoin"], 100)
        p = prefs_of(prefs)
        expect(failures, "replay stars", p.get("TestLevelsStarCount:GroupID0LevelID0"), ("int", 3))
        expect(failures, "replay gold", p.get("PlayerGold"), ("int", 300))
    with tempfile.TemporaryDirectory() as d:
        # Battles: twelve turns, the player first. A win, then two losses (never below 0).
        prefs = os.path.join(d, "battle.sqlite3")
        for name, mine, theirs, wins, gold in [("win", 10, 8, 1, 300), ("lose", 7, 9, 0, 300),
                                               ("lose_again", 7, 9, 0, 300)]:
            shots = [(0.2 + 0.1 * i, mine if i % 2 == 0 else theirs, {}) for i in range(12)]
            m = play(d, "MatchTestBattle", shots, 40, prefs, name)["match"]
            expect(failures, f"{name} status", m["status"], "LevelComplete")
            expect(failures, f"{name} round scores", (m["mPlayer"]["rounds"][0]["score"],
                                                      m["oPlayer"]["rounds"][0]["score"]), (6 * mine, 6 * theirs))
            expect(failures, f"{name} player win", m["mPlayer"]["isWin"], mine >= theirs)
            p = prefs_of(prefs)
            expect(failures, f"{name} win count", p.get("PlayerWinCount"), ("int", wins))
            expect(failures, f"{name} gold", p.get("PlayerGold"), ("int", gold))
    with tempfile.TemporaryDirectory() as d:
        # A hunt: the first shot (a miss) alerts, the second kills the deer on the heart; its
        # only animal dead, the hunt is over at once, before the 15 s to the run are up.
        prefs = os.path.join(d, "hunt.sqlite3")
        shots = [(0.2, 0, {}), (0.5, 0, {"target": "/Deer/Heart", "organ": "Heart"})]
        m = play(d, "MatchTestHunt", shots, 8, prefs, "hunt_early")["match"]
        expect(failures, "hunt before the kill", (m["status"], m["killStatus"], m["kills"]), ("Gaming", "Alert", 0))
        m = play(d, "MatchTestHunt", shots, 60, prefs, "hunt")["match"]
        expect(failures, "hunt end", (m["status"], m["killStatus"], m["kills"], m["starLevel"]),
               ("LevelComplete", "Alert", 1, 1))
        expect(failures, "hunt gold", prefs_of(prefs).get("PlayerGold"), ("int", 100))

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
