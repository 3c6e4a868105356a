#!/usr/bin/env python3
"""Memory a player's session holds. Part one: each shipped scene reached from the start-up
scene through the menu with a fresh store, in a window under Xvfb at 1280x720 (the GL
driver's copies of textures and meshes count as they do on a device); resident memory in
the scene and the run's peak. Part two: a long battle session, battles back to back from the
menu (each side's turn plays the round banner), headless; resident memory after every turn
and its growth from the first battle's end to the last turn. Prints figures; never passes or
fails.
  bench/memory_session.py build/release/farshot [--rounds 30] [--no-window]"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from playthrough import seed  # noqa: E402

DT = 1 / 60
SIZE = (1280, 720)
HUNT = "/Canvas/Screens/Hunt"
LEVELS = "/Canvas/Screens/GameLevelList"
BATTLE = "/Canvas/Screens/Battle"
FIRE = "/PlayerRoot/PlayerRig/Controls/Fire"
TARGET = "/BattleTargets/Target"
PLAY = {"t": 5.4, "do": "click", "path": "/GameHUD/Objective/Play"}

# scene: (menu clicks, store seeds, seconds to play): each ends well inside its scene.
SCENES = {
    "Level": ([], [], 4.0),
    "Scene01": ([{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                 {"t": 3.3, "do": "click", "path": LEVELS + "/Carousel/Groups/Group0/Level0"},
                 {"t": 3.6, "do": "click", "path": LEVELS + "/Info/PlayButton"}, PLAY], [], 9.0),
    "Scene02": ([{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
                 {"t": 3.3, "do": "click", "path": HUNT + "/Levels/Level0"},
                 {"t": 3.6, "do": "click", "path": HUNT + "/Info/Unlock/PlayButton"}, PLAY], [], 9.0),
    "Scene03": ([{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
                 {"t": 3.3, "do": "click", "path": HUNT + "/Groups/Group1"},
                 {"t": 3.6, "do": "click", "path": HUNT + "/Levels/Level0"},
                 {"t": 3.9, "do": "click", "path": HUNT + "/Info/Unlock/PlayButton"}, dict(PLAY, t=5.7)],
                [("HuntLevelsLevelUnlock:GroupID1LevelID0", "text", "True")], 9.0),
    "Battle01": ([{"t": 1.6, "do": "click", "path": "/Canvas/TabBar/TabBattle"},
                  {"t": 2.0, "do": "click", "path": BATTLE + "/BattleButton"},
                  {"t": 9.7, "do": "click", "path": "/GameHUD/Objective/Play"}], [], 14.0),
}

TURN = 11.0  # one shot of each side: the computer aims 1.1 s, then follows for 2 to 7 s
FIRST_SHOT = 10.0  # after the battle button: the search and the objective panel are over
BATTLE_LENGTH = FIRST_SHOT + 6 * TURN + 5.0  # through the result panel and back to the menu


def run(binary, d, name, steps, seconds, seeds, window, extra_snaps=()):
    prefs = os.path.join(d, name + ".sqlite3")
    for key, kind, value in seeds:
        seed(prefs, key, kind, value)
    snap = os.path.join(d, name + ".in.json")
    steps = sorted(steps + [{"t": seconds - 0.2, "do": "state_out", "file": snap}] + list(extra_snaps),
                   key=lambda s: s["t"])
    script = os.path.join(d, name + ".script.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    stats = os.path.join(d, name + ".stats.json")
    cmd = [binary, "--frames", str(round(seconds / DT)), "--fixed-dt", str(DT), "--seed", "1",
           "--size", f"{SIZE[0]}x{SIZE[1]}", "--prefs", prefs, "--script", script, "--frame-stats", stats]
    if window:
        cmd = ["xvfb-run", "-a", "-s", f"-screen 0 {SIZE[0]}x{SIZE[1]}x24"] + cmd
    else:
        cmd.append("--headless")
    return subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True), snap, stats


def scenes(binary, d, window):
    print(f"Per scene, {'window under Xvfb' if window else 'headless'} at {SIZE[0]}x{SIZE[1]}, from start-up:")
    print(f"{'scene':10} {'reached':10} {'RSS in scene':>13} {'peak RSS':>9}")
    runs = []
    for name, (steps, seeds, seconds) in SCENES.items():
        runs.append((name, *run(binary, d, name, steps, seconds, seeds, window)))
    worst = 0.0
    for name, proc, snap, stats in runs:
        _, err = proc.communicate(timeout=1800)
        if proc.returncode != 0 or not os.path.exists(snap):
            print(f"{name:10} failed (exit {proc.returncode}): {err.strip().splitlines()[-1:] }")
            continue
        with open(snap) as f:
            s = json.load(f)
        with open(stats) as f:
            peak = json.load(f)["summary"]["peakRssMB"]
        worst = max(worst, peak)
        print(f"{name:10} {s.get('scene', '?'):10} {s['frameStats']['rssMB']:10.1f} MB {peak:6.1f} MB")
    print(f"largest peak: {worst:.1f} MB (goal < 300 MB)")


def battles(binary, d, rounds):
    count = -(-rounds // 12)  # 12 turns a battle
    steps, snaps = [], []
    for b in range(count):
        base = b * BATTLE_LENGTH
        steps += [{"t": base + 1.6, "do": "click", "path": "/Canvas/TabBar/TabBattle"},
                  {"t": base + 2.0, "do": "click", "path": BATTLE + "/BattleButton"},
                  {"t": base + FIRST_SHOT - 0.3, "do": "click", "path": "/GameHUD/Objective/Play"}]
        for k in range(6):
            t = base + FIRST_SHOT + TURN * k
            steps += [{"t": t, "do": "look_at", "path": TARGET},
                      {"t": t + 0.05, "do": "press", "x": SIZE[0] / 2, "y": SIZE[1] / 2},
                      {"t": t + 1.6, "do": "release", "x": SIZE[0] / 2, "y": SIZE[1] / 2},
                      {"t": t + 1.7, "do": "click", "path": FIRE}]
            for half, at in ((0, 4.0), (1, TURN - 0.2)):  # the player's turn done, then the computer's
                snap = os.path.join(d, f"b{b}t{k}{half}.json")
                snaps.append(snap)
                steps.append({"t": t + at, "do": "state_out", "file": snap})
        steps.append({"t": base + FIRST_SHOT + 6 * TURN + 3.0, "do": "click", "path": "/GameHUD/Complete/Main"})
    proc, _, _ = run(binary, d, "session", steps, count * BATTLE_LENGTH, [], False)
    _, err = proc.communicate(timeout=1800)
    if proc.returncode != 0:
        print(f"battle session failed (exit {proc.returncode}): {err.strip().splitlines()[-1:]}")
        return
    rss = []
    for snap in snaps[:rounds]:
        with open(snap) as f:
            s = json.load(f)
        rss.append((s.get("scene"), s["frameStats"]["rssMB"]))
    print(f"\nLong battle session, headless: {count} battles, {len(rss)} turns")
    print("turn: " + " ".join(f"{r:.0f}" for _, r in rss) + " MB")
    away = [i for i, (scene, _) in enumerate(rss) if scene != "Battle01"]
    if away:
        print(f"turns outside the battle scene: {away}")
    first, settled, last = rss[0][1], rss[min(11, len(rss) - 1)][1], rss[-1][1]
    print(f"growth turn 1 -> {len(rss)}: {last - first:+.1f} MB ({last / first:.3f}x); "
          f"after the first battle (turn 12 -> {len(rss)}): {last - settled:+.1f} MB ({last / settled:.3f}x)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--rounds", type=int, default=30)
    ap.add_argument("--no-window", action="store_true", help="the per-scene part headless too")
    a = ap.parse_args()
    window = not a.no_window and shutil.which("xvfb-run") is not None
    if not a.no_window and not window:
        print("xvfb-run not found: the per-scene figures are headless")
    d = tempfile.mkdtemp(prefix="farshot_memory_")
    try:
        scenes(a.binary, d, window)
        battles(a.binary, d, a.rounds)
    finally:
        shutil.rmtree(d, ignore_errors=True)


if __name__ == "__main__":
    main()
