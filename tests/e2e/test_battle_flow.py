#!/usr/bin/env python3
"""A battle as a player meets it: from Init with a fresh store, the battle tab, the battle
button and the matchmaking, six real aimed shots at the battle target (look at it, raise the
scope, press the fire button), the computer's six through the same rig, the result panel,
and Main back to the menu. A sharp player wins and the win count goes up; on the same store
a player who aims beside the target loses to the computer, and the win count goes down.
Checked through --state-out (snapshots along the way) and the preferences database."""
import json
import os
import subprocess
import sys
import tempfile

from playthrough import prefs_of

BIN = sys.argv[1]
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
BATTLE = "/Canvas/Screens/Battle"
TARGET = "/BattleTargets/Target"
FIRE = "/PlayerRoot/PlayerRig/Controls/Fire"
DT = 1 / 60
SIZE = (1280, 720)
FIRST_SHOT = 10.0  # the search (1 to 6 s) and the opponent's second are over by then
TURN = 11.0  # one shot of each side: the computer aims 1.1 s, then follows for 2 to 7 s
RESULT_AT = FIRST_SHOT + 6 * TURN + 3.0
MENU_AT = RESULT_AT + 0.5


def script(d, name, offset):
    """The menu clicks, six aimed shots (offset in metres beside the target), the result and Main."""
    snaps = {k: os.path.join(d, f"{name}.{k}.json") for k in ("matching", "objective", "turn", "paused", "result")}
    steps = [{"t": 1.6, "do": "click", "path": "/Canvas/TabBar/TabBattle"},
             {"t": 1.9, "do": "state_out", "file": os.path.join(d, f"{name}.menu.json")},
             {"t": 2.0, "do": "click", "path": BATTLE + "/BattleButton"},
             {"t": 2.5, "do": "state_out", "file": snaps["matching"]},
             # the battle's objective panel is up by then (0.7 s after the scene came in)
             {"t": FIRST_SHOT - 0.4, "do": "state_out", "file": snaps["objective"]},
             {"t": FIRST_SHOT - 0.3, "do": "click", "path": "/GameHUD/Objective/Play"}]
    for k in range(6):
        t = FIRST_SHOT + TURN * k
        steps += [{"t": t, "do": "look_at", "path": TARGET, "offset": [offset, 0, 0]},
                  {"t": t + 0.05, "do": "press", "x": SIZE[0] / 2, "y": SIZE[1] / 2},
                  {"t": t + 1.6, "do": "release", "x": SIZE[0] / 2, "y": SIZE[1] / 2},
                  {"t": t + 1.7, "do": "click", "path": FIRE}]
    # A pause during the computer's first aim, and back to the battle.
    pause = FIRST_SHOT + 3.0
    steps += [{"t": pause, "do": "click", "path": "/BattleHUD/Pause"},
              {"t": pause + 0.2, "do": "state_out", "file": snaps["paused"]},
              {"t": pause + 0.4, "do": "click", "path": "/GameHUD/Pause/Continue"}]
    steps += [{"t": FIRST_SHOT + 4.0, "do": "state_out", "file": snaps["turn"]},
              {"t": RESULT_AT, "do": "state_out", "file": snaps["result"]},
              {"t": MENU_AT, "do": "click", "path": "/GameHUD/Complete/Main"}]
    path = os.path.join(d, name + ".script.json")
    with open(path, "w") as f:
        json.dump(steps, f)
    return path, snaps


def play(d, prefs, name, offset, seed):
    path, snaps = script(d, name, offset)
    end = os.path.join(d, name + ".end.json")
    r = subprocess.run([BIN, "--headless", "--content", CONTENT, "--frames", str(int((MENU_AT + 2.0) / DT)),
                        "--fixed-dt", str(DT), "--size", f"{SIZE[0]}x{SIZE[1]}", "--seed", str(seed),
                        "--prefs", prefs, "--script", path, "--state-out", end],
                       capture_output=True, text=True, timeout=240)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr[-2000:]}")
    states = {}
    for key, file in list(snaps.items()) + [("end", end)]:
        with open(file) as f:
            states[key] = json.load(f)
    errors = [line for line in (r.stdout + r.stderr).splitlines() if line.startswith("error")]
    return states, errors


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "prefs.sqlite3")
        s, errors = play(d, prefs, "sharp", 0.0, 1)
        expect("sharp: error lines", errors, [])
        matching = s["matching"]["battle"]["menu"]
        expect("matching: searching", (matching["status"], matching["panelShown"]), ("MatchPlayer", True))
        objective = s["objective"]
        expect("objective: up in the battle, the game held", (objective["scene"], objective["hud"]["panel"],
                                                               objective["timeScale"] < 0.01),
               ("Battle01", "objective", True))
        expect("objective: its text", objective["hud"]["objectiveText"],
               "Six shots each at the same target, you first. The higher total wins the battle.")
        expect("objective: the battle HUD waits behind it", objective["battle"]["hud"].get("shown"), False)
        turn = s["turn"]
        expect("first turn scene", turn["scene"], "Battle01")
        expect("first turn: the computer aims after the player's shot",
               (turn["match"]["setFireCount"], turn["shooter"]["isAIControl"]), (1, True))
        expect("first turn: the HUD says so", turn["battle"]["hud"]["roundText"],
               turn["match"]["oPlayer"]["playerName"] + "'s Round")
        if turn["match"]["mPlayer"]["rounds"][0]["score"] < 10:
            failures.append(f"an aimed shot at the centre scored {turn['match']['mPlayer']['rounds'][0]['score']}")

        p = s["paused"]
        expect("paused: the game stands still in the computer's turn",
               (p["timeScale"], p["shooter"]["isAIControl"], p["match"]["currentPlayer"]),
               (0.0, True, "oPlayer"))
        expect("paused: the turn banner steps aside for the pause screen's title",
               p["battle"]["hud"]["roundShown"], False)
        expect("after the pause: the banner is back", turn["battle"]["hud"]["roundShown"], True)

        r = s["result"]
        m, result = r["match"], r["battle"]["result"]
        mine, theirs = m["mPlayer"]["rounds"][0]["score"], m["oPlayer"]["rounds"][0]["score"]
        expect("sharp: match over", m["status"], "LevelComplete")
        expect("sharp: twelve shots", m["shots"], 12)
        if not 6 * 7 <= theirs <= 6 * 12:
            failures.append(f"the computer's six shots scored {theirs}: each hits a ring of 7 to 12")
        if mine < theirs:
            failures.append(f"the sharp player ({mine}) lost to the computer ({theirs})")
        expect("sharp: result panel shown, HUD hidden", (result["shown"], r["battle"]["hud"]["shown"]), (True, False))
        expect("sharp: title", result["title"], "YOU WIN!")
        expect("sharp: tally", result["tally"], "1:0")
        expect("sharp: the winner's marker on the player", result["markerOn"], "me")
        expect("sharp: points", (result["me"]["score"], result["opponent"]["score"]), (str(mine), str(theirs)))
        expect("sharp: win count line", result["winCount"], "Wins: 1 (+1)")
        expect("sharp: reward line", result["reward"], "+300 Gold   +300 Exp")
        expect("sharp: the stage of one win", result["stage"], "Bronze I 2/3")
        expect("sharp: the player's view is their own", r["shooter"]["isAIControl"], False)

        e = s["end"]
        expect("sharp: back in the menu", e["scene"], "Level")
        expect("sharp: profile", (e["profile"]["winCount"], e["profile"]["gold"], e["profile"]["exp"]), (1, 300, 300))
        st = prefs_of(prefs)
        expect("sharp: stored", (st.get("PlayerWinCount"), st.get("PlayerGold"), st.get("PlayerExp")), (1, 300, 300))

        # The same store: the battle menu shows the stage of one win, then a poor player loses.
        s, errors = play(d, prefs, "poor", 4.0, 2)
        expect("poor: error lines", errors, [])
        menu = json.load(open(os.path.join(d, "poor.menu.json")))["battle"]["menu"]
        expect("menu after a win: stage, stars, no panel",
               (menu["stage"], menu["starsLit"], menu["panelShown"]), ("Bronze I", 2, False))
        r = s["result"]
        m, result = r["match"], r["battle"]["result"]
        expect("poor: the player scores nothing", m["mPlayer"]["rounds"][0]["score"], 0)
        expect("poor: the computer wins", (m["oPlayer"]["isWin"], m["mPlayer"]["isWin"]), (True, False))
        expect("poor: title", result["title"], "YOU LOSE!")
        expect("poor: tally", result["tally"], "0:1")
        expect("poor: the winner's marker on the computer", result["markerOn"], "opponent")
        expect("poor: win count line", result["winCount"], "Wins: 0 (-1)")
        expect("poor: no reward", result["reward"], "")
        expect("poor: the stage of no win", result["stage"], "Bronze I 1/3")
        e = s["end"]
        expect("poor: back in the menu", e["scene"], "Level")
        expect("poor: profile", (e["profile"]["winCount"], e["profile"]["gold"]), (0, 300))
        expect("poor: stored win count", prefs_of(prefs).get("PlayerWinCount"), 0)

    for f in failures:
        print("FAIL", f)
    print("battle flow e2e:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
