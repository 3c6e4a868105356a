#!/usr/bin/env python3
"""The battle level Battle01 played headless with booked shots: twelve alternating turns
at the ring target, checked through the "match", "battle" (what the HUD shows) and
"profile" sections of --state-out."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))


def play(d, name, rings, frames):
    """Books one shot per ring, a quarter second apart, the player first."""
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        # The objective panel comes up 0.7 s in; its Play button starts the battle.
        json.dump([{"t": 0.85, "do": "click", "path": "/GameHUD/Objective/Play"}]
                  + [{"t": 1.0 + 0.25 * i, "do": "book_shot", "ring": r} for i, r in enumerate(rings)], f)
    r = subprocess.run([BIN, "--headless", "--content", CONTENT, "--scene", "Battle01", "--frames", str(frames),
                        "--fixed-dt", "0.05", "--seed", "11", "--prefs", os.path.join(d, name + ".sqlite3"),
                        "--script", script, "--state-out", state],
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    if "book_shot" in r.stderr:
        raise RuntimeError(f"{name}: a booked shot was refused: {r.stderr}")
    with open(state) as f:
        return json.load(f)


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r} != {want!r}")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        # Half way through: five turns, the opponent's turn next.
        s = play(d, "midway", [9, 7, 9, 7, 9], 60)
        m, hud = s["match"], s["battle"]["hud"]
        expect(failures, "midway status", m["status"], "Gaming")
        expect(failures, "midway turn changes", m["setFireCount"], 5)
        opponent = m["oPlayer"]["playerName"]
        if not opponent:
            failures.append("the opponent has no name")
        expect(failures, "midway shots left", hud["shotsLeft"], "3")
        expect(failures, "midway turn text", hud["roundText"], opponent + "'s Round")
        expect(failures, "midway my score", hud["me"]["score"], "27")
        expect(failures, "midway their score", hud["opponent"]["score"], "14")
        expect(failures, "names", (hud["me"]["name"], hud["opponent"]["name"]), ("Me", opponent))

        cases = [
            # name, (my ring, their ring), I win, they win, win count after, leader
            ("win", (9, 7), True, False, 1, "me"),
            ("lose", (5, 8), False, True, 0, "opponent"),
            ("tie", (6, 6), True, True, 1, "me"),
        ]
        for name, (mine, theirs), i_win, they_win, wins, leader in cases:
            s = play(d, name, [mine, theirs] * 6, 90)
            m, hud, profile = s["match"], s["battle"]["hud"], s["profile"]
            expect(failures, f"{name} status", m["status"], "LevelComplete")
            expect(failures, f"{name} my round", m["mPlayer"]["rounds"][0], {"isWin": i_win, "score": mine * 6})
            expect(failures, f"{name} their round", m["oPlayer"]["rounds"][0], {"isWin": they_win, "score": theirs * 6})
            expect(failures, f"{name} battle win", m["mPlayer"]["isWin"], i_win)
            expect(failures, f"{name} win count", profile["winCount"], wins)
            expect(failures, f"{name} gold", profile["gold"], 300 if i_win else 0)
            # The decided round stays on the HUD after the match has moved its counter on.
            expect(failures, f"{name} HUD scores", (hud["me"]["score"], hud["opponent"]["score"]),
                   (str(mine * 6), str(theirs * 6)))
            expect(failures, f"{name} HUD shots left", hud["shotsLeft"], "0")
            expect(failures, f"{name} HUD leader first", hud[leader]["siblingIndex"], 0)
            expect(failures, f"{name} my trophies", hud["me"]["trophies"], [i_win, False, False])
            expect(failures, f"{name} their trophies", hud["opponent"]["trophies"], [they_win, False, False])
            expect(failures, f"{name} rig", s["shooter"]["enabled"], False)

    if failures:
        print("\n".join(failures))
        return 1
    print("battle e2e: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
