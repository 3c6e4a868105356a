#!/usr/bin/env python3
"""Target levels played as a player plays them: from the start-up scene with a fresh store,
through the menu (levels tab, a level icon, play) into the range scene, past the objective
panel, real aimed shots through the rig (look_at at the target, the scope raised by a press,
the fire button), the complete screen and back to the menu with the stars, the best score,
the gold, the experience and the next level's unlock in the store. Also: a level lost by
shooting beside the target, Next into the second level, and the moving and the dropping
target levels."""
import os
import sys
import tempfile

import playthrough
from playthrough import prefs_of, seed

BIN = sys.argv[1]
DT = 0.05
LEVELS = "/Canvas/Screens/GameLevelList"
FIRE = "/PlayerRoot/PlayerRig/Controls/Fire"
TARGET = "/RangeTarget/Target"
OBJECTIVE_AT = 5.4  # the level's objective panel is up by then (unscaled seconds from start-up)
FIRST_SHOT = 5.6
SHOT_EVERY = 4.0  # aim, flight, the hit shown and the next bullet loaded


def menu(level=None):
    """Levels tab, optionally a level icon of the first group, play."""
    steps = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"}]
    if level is not None:
        steps.append({"t": 3.3, "do": "click", "path": f"{LEVELS}/Carousel/Groups/Group0/Level{level}"})
    steps.append({"t": 3.6, "do": "click", "path": f"{LEVELS}/Info/PlayButton"})
    return steps


def play():
    return [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"}]


def aimed_shot(t, path, **look):
    """Look at `path`, raise the scope, look again (a moving target has moved on), fire."""
    return [dict({"t": t, "do": "look_at", "path": path}, **look),
            {"t": t + 0.1, "do": "press", "x": 640, "y": 360},
            {"t": t + 1.9, "do": "release", "x": 640, "y": 360},
            dict({"t": t + 2.0, "do": "look_at", "path": path}, **look),
            {"t": t + 2.1, "do": "click", "path": FIRE}]


def shots(n, path=TARGET, **look):
    return [s for k in range(n) for s in aimed_shot(FIRST_SHOT + SHOT_EVERY * k, path, **look)]


def run(d, name, steps, seconds, prefs):
    return playthrough.run(BIN, d, name, steps, seconds, prefs, DT)


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    stars_key = "TargetLevelsStarCount:GroupID0LevelID0"
    best_key = "TargetLevelsLevelBestScore:GroupID0LevelID0"
    with tempfile.TemporaryDirectory() as d:
        # The first level from a fresh store: the objective panel holds the level until Play.
        prefs = os.path.join(d, "objective.sqlite3")
        s, _ = run(d, "objective", menu(1), OBJECTIVE_AT, prefs)
        expect("objective: scene", s.get("scene"), "Scene01")
        expect("objective: panel", s["hud"]["panel"], "objective")
        expect("objective: text", s["hud"]["objectiveText"], "Score 30 points with 5 bullets for three stars.")
        t = s["targets"]
        expect("objective: group", (t["group"] or {}).get("path"), "/RangeTarget")
        expect("objective: group at half the distance", (t["group"] or {}).get("position"), [0.0, 0.0, 15.0])
        face = (t["targets"] or [{}])[0].get("face") or {}
        expect("objective: face built", face.get("vertices", 0) > 0, True)
        expect("objective: face atlas", face.get("atlas"), [1024, 1024])
        expect("objective: rifle in hand", s["hud"]["rifleShown"], True)

        # Three aimed bull's-eyes of 12: three stars at once, the complete screen.
        prefs = os.path.join(d, "win.sqlite3")
        win = menu(1) + play() + shots(3)
        won_at = FIRST_SHOT + SHOT_EVERY * 2 + 2.1 + 2.5
        s, log = run(d, "win", win, won_at, prefs)
        m, h = s["match"], s["hud"]
        expect("win: level", m["level"]["object"], "Level1")
        expect("win: status", m["status"], "LevelComplete")
        expect("win: shots", m["shots"], 3)
        expect("win: score", m["score"], 36)
        expect("win: stars", m["starLevel"], 3)
        expect("win: rewards", (m["rewardCoin"], m["rewardExp"]), (300, 300))
        expect("win: shot", s["shooter"]["fireData"]["targets"], [TARGET])
        expect("win: panel", h["panel"], "complete")
        expect("win: complete score", h["completeScoreText"], "36/30")
        expect("win: rifle put away", h["rifleShown"], False)
        expect("win: holes", [x["holes"] for x in s["targets"]["targets"]], [3])

        # Main goes back to the menu; the store holds what the level paid.
        s, _ = run(d, "win_menu", win + [{"t": won_at + 0.2, "do": "click", "path": "/GameHUD/Complete/Main"}],
                   won_at + 2.5, os.path.join(d, "win_menu.sqlite3"))
        expect("win: back in the menu", s.get("scene"), "Level")
        p = prefs_of(os.path.join(d, "win_menu.sqlite3"))
        expect("win: stored stars", p.get(stars_key), 3)
        expect("win: stored best score", p.get(best_key), 36)
        expect("win: stored gold", p.get("PlayerGold"), 300)
        expect("win: stored experience", p.get("PlayerExp"), 300)
        expect("win: next level unlocked", p.get("TargetLevelsLevelUnlock:GroupID0LevelID1"), "True")

        # Next plays the second level in the same scene, its target farther out.
        s, _ = run(d, "next", win + [{"t": won_at + 0.2, "do": "click", "path": "/GameHUD/Complete/Next"}],
                   won_at + 3.0, os.path.join(d, "next.sqlite3"))
        expect("next: scene", s.get("scene"), "Scene01")
        expect("next: level", s["match"]["level"]["object"], "Level2")
        expect("next: group", (s["targets"]["group"] or {}).get("position"), [0.0, 0.0, 20.0])

        # Five shots aimed beside the target: the lose screen, and the menu.
        prefs = os.path.join(d, "lose.sqlite3")
        lose = menu(1) + play() + shots(5, offset=[6, 0, 0])
        lost_at = FIRST_SHOT + SHOT_EVERY * 4 + 2.1 + 1.0
        s, _ = run(d, "lose", lose + [{"t": lost_at + 0.2, "do": "click", "path": "/GameHUD/Lose/Main"}],
                   lost_at, prefs)
        expect("lose: status", s["match"]["status"], "LevelLose")
        expect("lose: shots", (s["match"]["shots"], s["match"]["score"]), (5, 0))
        expect("lose: panel", s["hud"]["panel"], "lose")
        expect("lose: rifle put away", s["hud"]["rifleShown"], False)
        expect("lose: no holes", [x["holes"] for x in s["targets"]["targets"]], [0])
        s, _ = run(d, "lose_menu", lose + [{"t": lost_at + 0.2, "do": "click", "path": "/GameHUD/Lose/Main"}],
                   lost_at + 2.5, os.path.join(d, "lose_menu.sqlite3"))
        expect("lose: back in the menu", s.get("scene"), "Level")
        p = prefs_of(os.path.join(d, "lose_menu.sqlite3"))
        expect("lose: no stars stored", p.get(stars_key), None)
        expect("lose: no gold", p.get("PlayerGold", 0), 0)

        # The moving target: it slides between two moments, and an aimed shot hits it.
        prefs = os.path.join(d, "moving.sqlite3")
        seed(prefs, "TargetLevelsLevelUnlock:GroupID1LevelID0", "text", "True")
        moving_target = "/MovingTargets/Mover/Target"
        s1, _ = run(d, "moving_a", menu() + play(), FIRST_SHOT, prefs)
        s2, _ = run(d, "moving_b", menu() + play(), FIRST_SHOT + 1.0, prefs)
        expect("moving: level", s1["match"]["level"]["object"], "Level4")
        expect("moving: group", (s1["targets"]["group"] or {}).get("path"), "/MovingTargets")
        xs = [next((x["position"][0] for x in s["targets"]["targets"] if x["path"] == moving_target), None)
              for s in (s1, s2)]
        expect("moving: the target slides", None not in xs and abs(xs[1] - xs[0]) > 0.3, True)
        s, _ = run(d, "moving_hit", menu() + play() + shots(1, moving_target), FIRST_SHOT + 4.0, prefs)
        expect("moving: hit", s["shooter"]["fireData"]["targets"], [moving_target])
        expect("moving: scored", s["match"]["score"] > 0, True)

        # Dropping plates: the third level drops them from the sky.
        prefs = os.path.join(d, "dropping.sqlite3")
        seed(prefs, "TargetLevelsLevelUnlock:GroupID0LevelID2", "text", "True")
        s, _ = run(d, "dropping", menu(3) + play(), FIRST_SHOT + 1.0, prefs)
        expect("dropping: level", s["match"]["level"]["object"], "Level3")
        expect("dropping: group", (s["targets"]["group"] or {}).get("type"), "SpawnTarget")
        plates = [x for x in s["targets"]["targets"] if x["type"] == "Mesh"]
        expect("dropping: two plates falling", len(plates), 2)
        expect("dropping: in the air", all(x["position"][1] > 0 for x in plates), True)
        s, _ = run(d, "dropping_hit", menu(3) + play() + shots(1, "/PlateTarget"), FIRST_SHOT + 4.0, prefs)
        expect("dropping: a plate hit", s["shooter"]["fireData"]["targets"], ["/PlateTarget"])
        expect("dropping: scored", s["match"]["score"], 5)
        expect("dropping: the plate is gone", sum(1 for x in s["targets"]["targets"] if x["type"] == "Mesh"), 1)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
