#!/usr/bin/env python3
"""A hunt played as a player plays it: from the start-up scene with a fresh store, through
the menu (hunt tab, the first level, play) into the hunt scene, an aim at a deer's heart
through the real rig (look_at, the scope raised by a press, the fire button), the kill on
the HUD, the other deer alerted and escaping to cover, the complete screen and back to the
menu with the stars, the gold and the unlock in the store. And a hunt whose first shot
misses: every deer freezes, runs 15 s later and escapes; the lose screen; the menu. The
second hunt, unlocked by the first, won at once on its fourth kill; the fourth, whose deer
flee from the start; and a hunt that runs out of time."""
import os
import sys
import tempfile

import playthrough
from playthrough import prefs_of, seed

BIN = sys.argv[1]
DT = 0.05
HUNT = "/Canvas/Screens/Hunt"
MENU = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
        {"t": 3.3, "do": "click", "path": HUNT + "/Levels/Level0"},
        {"t": 3.6, "do": "click", "path": HUNT + "/Info/Unlock/PlayButton"}]
OBJECTIVE_AT = 5.4  # the level's objective panel is up by then; its Play button starts the hunt
SHOT_AT = 7.8  # the fire button is clicked then (unscaled seconds from start-up)


def shot(path, **look):
    """Close the objective panel, aim at `path` through the scope and fire: look, raise the
    scope, look again (the deer may have stepped on meanwhile), fire."""
    return [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"},
            dict({"t": 5.6, "do": "look_at", "path": path}, **look),
            {"t": 5.8, "do": "press", "x": 640, "y": 360},
            {"t": 7.6, "do": "release", "x": 640, "y": 360},
            dict({"t": 7.7, "do": "look_at", "path": path}, **look),
            {"t": SHOT_AT, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]


def run(d, name, steps, seconds, prefs):
    return playthrough.run(BIN, d, name, steps, seconds, prefs, DT)


def in_box(p, centre, half):
    return abs(p[0] - centre[0]) <= half and abs(p[2] - centre[1]) <= half


HIDES = [(-60, 80), (60, 80)]  # the hide areas of the hunt scene, 8 units across, in the side woods


def flat_distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5


def faces(a, point):
    """How squarely an animal faces a point on the ground: 1 straight at it."""
    dx, dz = point[0] - a["position"][0], point[2] - a["position"][2]
    f = a["forward"]
    return (f[0] * dx + f[2] * dz) / max(1e-6, (dx * dx + dz * dz) ** 0.5 * (f[0] ** 2 + f[2] ** 2) ** 0.5)


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    # The shipped menu never sends a player into a test fixture.
    menu = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes",
                        "Level.scene.json")
    with open(menu) as f:
        expect("menu: test scenes or templates named", "MatchTest" in f.read(), False)

    with tempfile.TemporaryDirectory() as d:
        # The heart shot, a second after the bullet: the kill on the HUD, the others alerted.
        kill = MENU + shot("/Stag/Model/Body/HeartZone")
        s, _ = run(d, "kill", kill, SHOT_AT + 1.0, os.path.join(d, "kill.sqlite3"))
        m, h, animals = s["match"], s["hud"], s["hunt"]["animals"]
        expect("kill: scene", s["scene"], "Scene02")
        expect("kill: level", (m["level"]["object"], m["level"]["goal"]), ("Hunt1", "Kill"))
        expect("kill: shots", m["shots"], 1)
        expect("kill: kills", m["kills"], 1)
        expect("kill: kill status", m["killStatus"], "Alert")
        expect("kill: hit text", (h["hitScoreText"], h["hitShown"]), ("Hit Heart", True))
        expect("kill: kills text", (h["killsText"], h["killsShown"]), ("Heart Kill:1/3", True))
        expect("kill: alert banner", h["alertShown"], True)
        expect("kill: time shown", h["timeText"] not in (None, "", "120"), True)
        expect("kill: animals", len(animals), 3)
        expect("kill: the deer shot", (animals[0]["status"], animals[0]["killedBy"], animals[0]["liveZones"]),
               ("Dead", "Heart", 0))
        expect("kill: its body falls", animals[0]["animState"], "Dead")
        expect("kill: the others freeze", [(a["status"], a["animState"]) for a in animals[1:]],
               [("Alert", "Alert")] * 2)

        # On to the end: 15 s after the shot the two run, reach cover, and the hunt is over
        # with one kill of three: one star. Then Main goes back to the menu.
        prefs = os.path.join(d, "won.sqlite3")
        s, _ = run(d, "won", kill, 45, prefs)
        m, h, animals = s["match"], s["hud"], s["hunt"]["animals"]
        expect("won: status", m["status"], "LevelComplete")
        expect("won: panel", (h["panel"], h["completeScoreText"]), ("complete", "Kill:1/3"))
        expect("won: stars and rewards", (m["starLevel"], m["rewardCoin"], m["rewardExp"]), (1, 100, 100))
        escaped = [a for a in animals if a["status"] == "RunOut"]
        expect("won: escaped", len(escaped), 2)
        for a in escaped:
            expect("won: escaped into cover", any(in_box(a["position"], c, 5) for c in HIDES), True)
            expect("won: standing in cover", a["animSpeed"], 0)
        s, _ = run(d, "won_menu", kill + [{"t": 46, "do": "click", "path": "/GameHUD/Complete/Main"}], 48, prefs)
        expect("won: back in the menu", s["scene"], "Level")
        p = prefs_of(prefs)
        expect("won: stars stored", p.get("HuntLevelsStarCount:GroupID0LevelID0"), 1)
        expect("won: next hunt unlocked", p.get("HuntLevelsLevelUnlock:GroupID0LevelID1"), "True")
        expect("won: gold", p.get("PlayerGold"), 100)
        expect("won: experience", p.get("PlayerExp"), 100)
        expect("won: profile gold", s["profile"]["gold"], 100)

        # Restart on the complete screen: the same hunt afresh, the stars kept.
        s, _ = run(d, "won_restart", kill + [{"t": 46, "do": "click", "path": "/GameHUD/Complete/Restart"}], 52,
                   os.path.join(d, "restart.sqlite3"))
        m = s["match"]
        expect("restart: the same hunt", (s["scene"], m["level"]["object"], m["level"]["starCount"]),
               ("Scene02", "Hunt1", 1))
        expect("restart: afresh", (m["status"], m["kills"], m["shots"], len(s["hunt"]["animals"])), ("Gaming", 0, 0, 3))

        # The hunt it unlocked: four deer, any organ counts. Four kills in a row end it at once,
        # before the deer run: three stars, 300 more gold.
        second = [dict(step, path=HUNT + "/Levels/Level1") if step["path"].endswith("Level0") else step
                  for step in MENU] + [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"}]
        for k in range(4):  # doe k, the k-th root object named Doe
            t, zone = 5.6 + 3.6 * k, "/Doe/Model/Body/LungZone"
            second += [{"t": t, "do": "look_at", "path": zone, "index": k},
                       {"t": t + 0.2, "do": "press", "x": 640, "y": 360},
                       {"t": t + 2.0, "do": "release", "x": 640, "y": 360},
                       {"t": t + 2.1, "do": "look_at", "path": zone, "index": k},
                       {"t": t + 2.2, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]
        s, _ = run(d, "second", second, 25, prefs)
        m, h = s["match"], s["hud"]
        expect("second: level", m["level"]["object"], "Hunt2")
        expect("second: over on the fourth kill", (m["status"], m["kills"], m["shots"], m["killStatus"]),
               ("LevelComplete", 4, 4, "Alert"))
        expect("second: panel", (h["panel"], h["completeScoreText"], h["killsText"]), ("complete", "Kill:4/4", "Kill:4/4"))
        expect("second: all dead", [a["status"] for a in s["hunt"]["animals"]], ["Dead"] * 4)
        expect("second: rewards", (m["starLevel"], m["rewardCoin"]), (3, 300))
        p = prefs_of(prefs)
        expect("second: stars stored", p.get("HuntLevelsStarCount:GroupID0LevelID1"), 3)
        expect("second: gold", p.get("PlayerGold"), 400)

        # A first shot into a rock: MISS, and every deer freezes where it stands ...
        miss = MENU + shot("/Rocks/Rock1")
        s, _ = run(d, "missed", miss, SHOT_AT + 14.0, os.path.join(d, "missed.sqlite3"))
        expect("miss: hit text", s["hud"]["hitScoreText"], "MISS")
        expect("miss: alert banner", s["hud"]["alertShown"], True)
        expect("miss: kills", s["match"]["kills"], 0)
        expect("miss: frozen", [a["status"] for a in s["hunt"]["animals"]], ["Alert"] * 3)
        alerted = s["hunt"]["animals"]
        # A herd: the deer graze near each other, and alerted they all look towards the shot.
        spread = max(flat_distance(a["position"], b["position"]) for a in alerted for b in alerted)
        expect("miss: the herd keeps together", spread < 25, True)
        stand = [0, 0, 0]  # the first hunt's stand, /Stands/Hunt0
        expect("miss: they look towards the shot", [faces(a, stand) > 0.9 for a in alerted], [True] * 3)
        # ... runs 15 s after the shot ...
        s, _ = run(d, "fleeing", miss, SHOT_AT + 16.0, os.path.join(d, "fleeing.sqlite3"))
        expect("flee: kill status", s["match"]["killStatus"], "Run")
        expect("flee: running", [(a["status"], a["animMotion"]) for a in s["hunt"]["animals"]], [("Run", "Run")] * 3)
        # the gait follows the body's measured speed (the run's 4 units a second), so the feet keep pace
        expect("flee: at a run's pace", [a["animVelocity"] > 3.0 for a in s["hunt"]["animals"]], [True] * 3)
        # ... and escapes: with no kill the hunt is lost, and the lose screen offers no continue.
        prefs = os.path.join(d, "lost.sqlite3")
        s, _ = run(d, "lost", miss, 45, prefs)
        m, h = s["match"], s["hud"]
        expect("lost: status", m["status"], "LevelLose")
        expect("lost: panel", (h["panel"], h["continueOffered"]), ("lose", False))
        for a, before in zip(s["hunt"]["animals"], alerted):
            expect("lost: escaped", a["status"], "RunOut")
            expect("lost: into cover", any(in_box(a["position"], c, 5) for c in HIDES), True)
            # The run leads away from the hunter, not past him.
            expect("lost: away from the stand", flat_distance(a["position"], stand) >
                   flat_distance(before["position"], stand) + 30, True)
        s, _ = run(d, "lost_menu", miss + [{"t": 46, "do": "click", "path": "/GameHUD/Lose/Main"}], 48, prefs)
        expect("lost: back in the menu", s["scene"], "Level")
        p = prefs_of(prefs)
        expect("lost: no stars", p.get("HuntLevelsStarCount:GroupID0LevelID0"), None)
        expect("lost: no gold", p.get("PlayerGold", 0), 0)
        expect("lost: next hunt locked", p.get("HuntLevelsLevelUnlock:GroupID0LevelID1"), None)

        # The fourth hunt (level id 3): the deer run for the woods from the first moment, and a
        # shot (over their heads: they cross the meadow) does not freeze them.
        prefs = os.path.join(d, "fleeing_start.sqlite3")
        seed(prefs, "HuntLevelsLevelUnlock:GroupID0LevelID3", "text", "True")
        fourth = [dict(step, path=HUNT + "/Levels/Level3") if step["path"].endswith("Level0") else step
                  for step in MENU] + [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"}]
        s, _ = run(d, "fleeing_start", fourth, 6.0, prefs)
        expect("fourth: level", s["match"]["level"]["object"], "Hunt4")
        expect("fourth: running at once", [(a["status"], a["animMotion"]) for a in s["hunt"]["animals"]],
               [("Run", "Run")] * 4)
        s, _ = run(d, "fleeing_shot", fourth + shot("/Rocks/Rock1", offset=[0, 10, 0])[1:], SHOT_AT + 2.0, prefs)
        expect("fourth: the shot", (s["hud"]["hitScoreText"], s["match"]["killStatus"]), ("MISS", "Alert"))
        expect("fourth: not frozen", [a["status"] for a in s["hunt"]["animals"] if a["status"] not in ("Run", "RunOut")],
               [])

        # Pause: the clock stops, and the deer with it, until Continue. (Unpaused, a deer walks
        # between these two moments.)
        play = MENU + [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"}]
        pause = play + [{"t": 17.0, "do": "click", "path": "/GameHUD/HUD/Pause"}]

        def positions(steps, seconds, name):
            s, _ = run(d, name, steps, seconds, os.path.join(d, name + ".sqlite3"))
            return s, [a["position"] for a in s["hunt"]["animals"]]
        _, walking = positions(play, 19.0, "walking")
        _, walked = positions(play, 24.0, "walked")
        expect("pause: a deer walks meanwhile", walking != walked, True)
        s, before = positions(pause, 19.0, "paused")
        expect("pause: panel", (s["hud"]["panel"], s["shooter"]["timeScale"]), ("pause", 0))
        _, after = positions(pause, 24.0, "paused_longer")
        expect("pause: nothing moves", after, before)
        s, _ = run(d, "resumed", pause + [{"t": 24.0, "do": "click", "path": "/GameHUD/Pause/Continue"}], 25.0,
                   os.path.join(d, "resumed.sqlite3"))
        expect("pause: continue", (s["hud"]["panel"], s["shooter"]["timeScale"]), ("hud", 1))

        # Never a shot: the deer graze on, and the hunt is lost when its 120 s are up.
        idle = MENU + [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"}]
        s, _ = run(d, "time_up", idle, 128, os.path.join(d, "time_up.sqlite3"))
        m, h = s["match"], s["hud"]
        expect("time up: status", (m["status"], m["killStatus"], m["timeLeft"]), ("LevelLose", "Hunting", 0))
        expect("time up: panel", h["panel"], "lose")
        expect("time up: nobody alerted", [a["status"] for a in s["hunt"]["animals"]], ["Idle"] * 3)
    if failures:
        print("\n".join(failures))
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
