#!/usr/bin/env python3
"""The in-game HUD and its screens played headless in the range scene: the objective panel
holds the level until Play; a real shot through
look_at / press / release and the fire button shows its ring on the HUD; a miss shows MISS;
the pause button stops the clock and Continue restarts it; three full-score shots lead to
the complete screen, five misses to the lose screen with its continue offer; the complete
screen's Restart reloads the range and Next after the last level goes to the menu. Everything is read from the "hud" section of
--state-out."""
import os
import sys
import tempfile

import playthrough

BIN = sys.argv[1]
DT = 0.02


def run(d, name, steps, frames):
    """The range scene alone, played for `frames` frames; any line speaking of an error fails."""
    state, log = playthrough.run(BIN, d, name, steps, frames * DT, os.path.join(d, name + ".sqlite3"), DT, seed=3,
                                 timeout=120, extra=("--scene", "Scene01"), errors_fail=True)
    return (state, log)


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r} != {want!r}")


# The objective panel comes up 0.7 s in and holds the game until its Play button is clicked.
PLAY = [{"t": 0.9, "do": "click", "path": "/GameHUD/Objective/Play"}]
TARGET = "/RangeTarget/Target"
AIM = PLAY + [{"t": 1.1, "do": "press", "x": 640, "y": 360}, {"t": 2.9, "do": "release", "x": 640, "y": 360}]
FIRE = [{"t": 3.1, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        # The objective panel holds the level until Play: the HUD is hidden behind it.
        s, _ = run(d, "objective", [], 60)
        expect(failures, "objective panel", s["hud"]["panel"], "objective")
        expect(failures, "objective text", s["hud"]["objectiveText"], "Score 30 points with 5 bullets for three stars.")
        expect(failures, "objective clock", round(s["shooter"]["timeScale"], 6), 0.001)
        s, _ = run(d, "played", PLAY, 60)
        expect(failures, "played panel", s["hud"]["panel"], "hud")
        expect(failures, "played clock", s["shooter"]["timeScale"], 1)

        # A bull's-eye through the real rig: X12 on the HUD, the bar 12/30 full, one star.
        s, _ = run(d, "bullseye", [{"t": 0.3, "do": "look_at", "path": TARGET}] + AIM + FIRE, 210)
        h = s["hud"]
        expect(failures, "panel", h["panel"], "hud")
        expect(failures, "hit text", h["hitScoreText"], "X12")
        expect(failures, "hit shown", h["hitShown"], True)
        expect(failures, "score text", h["scoreText"], "Score:12/30")
        expect(failures, "bar", round(h["scoreSlider"], 3), 0.4)
        expect(failures, "stars", h["starsReached"], [True, False, False])
        expect(failures, "bullets left", h["bulletsText"], "4")
        expect(failures, "wind text", h["windText"].startswith("Wind:") and len(h["windText"].split(".")[1]), 2)

        # Fired six units beside the target: a miss.
        s, _ = run(d, "miss", [{"t": 0.3, "do": "look_at", "path": TARGET, "offset": [6, 0, 0]}] + AIM + FIRE, 210)
        expect(failures, "miss text", s["hud"]["hitScoreText"], "MISS")
        expect(failures, "miss score", s["hud"]["scoreText"], "Score:0/30")

        # Pause: the clock stops; Continue starts it again.
        pause = PLAY + [{"t": 1.1, "do": "click", "path": "/GameHUD/HUD/Pause"}]
        s, _ = run(d, "paused", pause, 90)
        expect(failures, "paused panel", s["hud"]["panel"], "pause")
        expect(failures, "paused clock", s["shooter"]["timeScale"], 0)
        s, _ = run(d, "resumed", pause + [{"t": 1.4, "do": "click", "path": "/GameHUD/Pause/Continue"}], 90)
        expect(failures, "resumed panel", s["hud"]["panel"], "hud")
        expect(failures, "resumed clock", s["shooter"]["timeScale"], 1)

        # Three full-score shots: the complete screen 0.4 + 0.6 s after the win.
        wins = PLAY + [{"t": 1.1 + 0.2 * i, "do": "book_shot", "ring": 10} for i in range(3)]
        s, log = run(d, "won", wins, 150)
        expect(failures, "won status", s["match"]["status"], "LevelComplete")
        expect(failures, "won panel", s["hud"]["panel"], "complete")
        expect(failures, "won score", s["hud"]["completeScoreText"], "30/30")
        expect(failures, "complete logged", "Game_Complete" in log, True)
        s, _ = run(d, "won early", wins, 90)
        expect(failures, "complete waits", s["hud"]["panel"], "hud")

        # Restart from the complete screen reloads the range: a fresh HUD.
        s, log = run(d, "restart", wins + [{"t": 3.1, "do": "click", "path": "/GameHUD/Complete/Restart"}], 190)
        expect(failures, "restart scene", s.get("scene"), "Scene01")
        expect(failures, "restart panel", s["hud"]["panel"], "hud")
        expect(failures, "restart score", s["match"]["score"], 0)
        expect(failures, "restart logged", "Game_Restart" in log, True)

        # Next after the range's only level: back to the menu, nothing broken on the way.
        s, _ = run(d, "next", wins + [{"t": 3.1, "do": "click", "path": "/GameHUD/Complete/Next"}], 190)
        expect(failures, "next scene", s.get("scene"), "Level")

        # Five misses: the lose screen at once, with the continue offer of a score level.
        misses = PLAY + [{"t": 1.1 + 0.2 * i, "do": "book_shot", "ring": 0} for i in range(5)]
        s, log = run(d, "lost", misses, 120)
        expect(failures, "lost status", s["match"]["status"], "LevelLose")
        expect(failures, "lost panel", s["hud"]["panel"], "lose")
        expect(failures, "continue offered", s["hud"]["continueOffered"], True)
        expect(failures, "failed logged", "Game_LevelFailed" in log, True)

        # Main from the lose screen goes to the menu scene.
        s, _ = run(d, "to menu", misses + [{"t": 2.4, "do": "click", "path": "/GameHUD/Lose/Main"}], 150)
        expect(failures, "menu scene", s.get("scene"), "Level")
    if failures:
        print("\n".join(failures))
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
