#!/usr/bin/env python3
"""The in-game HUD and its screens played headless in the range scene: a real shot through
look_at / press / release and the fire button shows its ring on the HUD; a miss shows MISS;
the pause button stops the clock and Continue restarts it; three full-score shots lead to
the complete screen, five misses to the lose screen with its continue offer; the complete
screen's Restart reloads the range and Next after the last level goes to the menu. Everything is read from the "hud" section of
--state-out."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
DT = "0.02"


def run(d, name, steps, frames):
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([BIN, "--headless", "--scene", "ShooterRange", "--frames", str(frames), "--fixed-dt", DT,
                        "--seed", "3", "--prefs", os.path.join(d, name + ".sqlite3"), "--script", script,
                        "--state-out", state], capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    if "error" in r.stderr:
        raise RuntimeError(f"{name}: error lines: {r.stderr}")
    with open(state) as f:
        return json.load(f), r.stderr + r.stdout


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r} != {want!r}")


AIM = [{"t": 0.5, "do": "press", "x": 640, "y": 360}, {"t": 2.3, "do": "release", "x": 640, "y": 360}]
FIRE = [{"t": 2.5, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        # A bull's-eye through the real rig: X10 on the HUD, the bar a third full, one star.
        s, _ = run(d, "bullseye", [{"t": 0.3, "do": "look_at", "path": "/Target"}] + AIM + FIRE, 180)
        h = s["hud"]
        expect(failures, "panel", h["panel"], "hud")
        expect(failures, "hit text", h["hitScoreText"], "X10")
        expect(failures, "hit shown", h["hitShown"], True)
        expect(failures, "score text", h["scoreText"], "Score:10/30")
        expect(failures, "bar", round(h["scoreSlider"], 3), 0.333)
        expect(failures, "stars", h["starsReached"], [True, False, False])
        expect(failures, "bullets left", h["bulletsText"], "4")
        expect(failures, "wind text", h["windText"].startswith("Wind:") and len(h["windText"].split(".")[1]), 2)

        # Fired without looking at the target: a miss.
        s, _ = run(d, "miss", AIM + FIRE, 180)
        expect(failures, "miss text", s["hud"]["hitScoreText"], "MISS")
        expect(failures, "miss score", s["hud"]["scoreText"], "Score:0/30")

        # Pause: the clock stops; Continue starts it again.
        pause = [{"t": 0.5, "do": "click", "path": "/GameHUD/HUD/Pause"}]
        s, _ = run(d, "paused", pause, 60)
        expect(failures, "paused panel", s["hud"]["panel"], "pause")
        expect(failures, "paused clock", s["shooter"]["timeScale"], 0)
        s, _ = run(d, "resumed", pause + [{"t": 0.8, "do": "click", "path": "/GameHUD/Pause/Continue"}], 60)
        expect(failures, "resumed panel", s["hud"]["panel"], "hud")
        expect(failures, "resumed clock", s["shooter"]["timeScale"], 1)

        # Three full-score shots: the complete screen 0.4 + 0.6 s after the win.
        wins = [{"t": 0.5 + 0.2 * i, "do": "book_shot", "ring": 10} for i in range(3)]
        s, log = run(d, "won", wins, 120)
        expect(failures, "won status", s["match"]["status"], "LevelComplete")
        expect(failures, "won panel", s["hud"]["panel"], "complete")
        expect(failures, "won score", s["hud"]["completeScoreText"], "30/30")
        expect(failures, "complete logged", "Game_Complete" in log, True)
        s, _ = run(d, "won early", wins, 60)
        expect(failures, "complete waits", s["hud"]["panel"], "hud")

        # Restart from the complete screen reloads the range: a fresh HUD.
        s, log = run(d, "restart", wins + [{"t": 2.5, "do": "click", "path": "/GameHUD/Complete/Restart"}], 160)
        expect(failures, "restart scene", s.get("scene"), "ShooterRange")
        expect(failures, "restart panel", s["hud"]["panel"], "hud")
        expect(failures, "restart score", s["match"]["score"], 0)
        expect(failures, "restart logged", "Game_Restart" in log, True)

        # Next after the range's only level: back to the menu, nothing broken on the way.
        s, _ = run(d, "next", wins + [{"t": 2.5, "do": "click", "path": "/GameHUD/Complete/Next"}], 160)
        expect(failures, "next scene", s.get("scene"), "Level")

        # Five misses: the lose screen at once, with the continue offer of a score level.
        misses = [{"t": 0.5 + 0.2 * i, "do": "book_shot", "ring": 0} for i in range(5)]
        s, log = run(d, "lost", misses, 90)
        expect(failures, "lost status", s["match"]["status"], "LevelLose")
        expect(failures, "lost panel", s["hud"]["panel"], "lose")
        expect(failures, "continue offered", s["hud"]["continueOffered"], True)
        expect(failures, "failed logged", "Game_LevelFailed" in log, True)

        # Main from the lose screen goes to the menu scene.
        s, _ = run(d, "to menu", misses + [{"t": 1.8, "do": "click", "path": "/GameHUD/Lose/Main"}], 120)
        expect(failures, "menu scene", s.get("scene"), "Level")
    if failures:
        print("\n".join(failures))
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
