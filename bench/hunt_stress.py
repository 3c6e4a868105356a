#!/usr/bin/env python3
"""Stress hunts: the shipped hunt (Scene02) played from the start-up scene through the menu
with 10, 20, 50 and 200 animals of the real templates (stags and boars), the HUD and the rig,
aiming at a deer through the scope and firing every 5 s. Each run goes through --frame-stats;
prints per-frame CPU (p50, p99, max and mean, and each section's mean) over the hunt's frames
and the growth ratios against 20 animals. Headless with a fixed frame time, on one core when
taskset is there. Prints figures; never passes or fails.
  bench/hunt_stress.py build/release/farshot [--counts 10,20,50,200] [--seconds 30]"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

DT = 1 / 60
HUNT = "/Canvas/Screens/Hunt"
START = 5.6  # the hunt is under way by then (unscaled seconds from start-up)


def first_hunt(objects):
    """The GameLevel fields of the menu's first hunt."""
    for o in objects:
        if o["name"] == "HuntLevels":
            for c in o["children"]:
                if c["name"] == "Hunt1":
                    return next(k["fields"] for k in c["components"] if k["type"] == "GameLevel")
    sys.exit("no /HuntLevels/Hunt1 in the menu scene")


def content_with(src, d, count):
    """A content folder that is the shipped one but for the first hunt's spawn counts."""
    menu = "Level.scene.json"
    out = os.path.join(d, f"content{count}")
    os.makedirs(os.path.join(out, "scenes"))
    for name in os.listdir(src):
        if name != "scenes":
            os.symlink(os.path.join(src, name), os.path.join(out, name))
    for name in os.listdir(os.path.join(src, "scenes")):
        if name != menu:
            os.symlink(os.path.join(src, "scenes", name), os.path.join(out, "scenes", name))
    with open(os.path.join(src, "scenes", menu)) as f:
        scene = json.load(f)
    level = first_hunt(scene["objects"])
    deer = level["m_spawnDatas"][0]
    boar = json.loads(json.dumps(deer).replace("Animals/Stag", "Animals/Boar"))
    deer["m_spawnCount"] = count - count // 2
    boar["m_spawnCount"] = count // 2
    level["m_spawnDatas"] = [deer, boar] if count // 2 else [deer]
    level["m_timeLimit"] = 100000  # the hunt must outlast the run
    with open(os.path.join(out, "scenes", menu), "w") as f:
        json.dump(scene, f, indent=1)
    return out


def steps(seconds):
    s = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
         {"t": 3.3, "do": "click", "path": HUNT + "/Levels/Level0"},
         {"t": 3.6, "do": "click", "path": HUNT + "/Info/Unlock/PlayButton"},
         {"t": 5.4, "do": "click", "path": "/GameHUD/Objective/Play"}]
    t = START
    while t + 2.5 < START + seconds:
        s += [{"t": t, "do": "look_at", "path": "/Stag/Model/Body/BodyZone"},
              {"t": t + 0.2, "do": "press", "x": 640, "y": 360},
              {"t": t + 2.0, "do": "look_at", "path": "/Stag/Model/Body/BodyZone"},
              {"t": t + 2.1, "do": "release", "x": 640, "y": 360},
              {"t": t + 2.2, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]
        t += 5.0
    return s


def run(binary, content, d, count, seconds):
    script = os.path.join(d, f"s{count}.json")
    with open(script, "w") as f:
        json.dump(steps(seconds), f)
    stats = os.path.join(d, f"f{count}.json")
    state = os.path.join(d, f"st{count}.json")
    cmd = [binary, "--headless", "--frames", str(round((START + seconds) / DT)), "--fixed-dt", str(DT),
           "--seed", "1", "--prefs", os.path.join(d, f"p{count}.sqlite3"), "--content", content,
           "--script", script, "--frame-stats", stats, "--state-out", state]
    if shutil.which("taskset"):
        cmd = ["taskset", "-c", "0"] + cmd
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{count} animals: exit {r.returncode}\n{r.stderr[-2000:]}")
    with open(stats) as f:
        report = json.load(f)
    with open(state) as f:
        st = json.load(f)
    rows = report["rows"][round(START / DT) + 30:]  # the hunt's frames, past its first second
    cols = report["columns"]
    frame = sorted(r[0] for r in rows)
    pick = lambda p: frame[min(len(frame) - 1, int(p * len(frame)))]
    mean = {c: sum(r[i] for r in rows) / len(rows) for i, c in enumerate(cols)}
    return {"animals": len(st.get("hunt", {}).get("animals", [])), "shots": st["match"]["shots"],
            "p50": pick(0.5), "p99": pick(0.99), "max": frame[-1], "mean": mean,
            "peakRssMB": report["summary"]["peakRssMB"], "hitchMsPerSecond": report["summary"]["hitchMsPerSecond"]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--counts", default="10,20,50,200")
    ap.add_argument("--seconds", type=float, default=30)
    a = ap.parse_args()
    src = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(a.binary)), "content"))
    counts = [int(c) for c in a.counts.split(",")]
    with tempfile.TemporaryDirectory() as d:
        results = {c: run(a.binary, content_with(src, d, c), d, c, a.seconds) for c in counts}
    sections = ["update", "physics", "navigation", "animation", "frameBuild", "gpuSubmit"]
    print(f"{'animals':>8} {'shots':>5} {'p50 ms':>7} {'p99 ms':>7} {'max ms':>7} {'mean ms':>8} " +
          " ".join(f"{s[:9]:>9}" for s in sections) + f" {'RSS MB':>7}")
    for c, r in results.items():
        print(f"{r['animals']:>8} {r['shots']:>5} {r['p50']:>7.3f} {r['p99']:>7.3f} {r['max']:>7.3f} "
              f"{r['mean']['frameMs']:>8.3f} " + " ".join(f"{r['mean'][s + 'Ms']:>9.3f}" for s in sections) +
              f" {r['peakRssMB']:>7.1f}")
    if 20 in results:
        base = results[20]["mean"]
        for c in counts:
            if c == 20:
                continue
            r = results[c]["mean"]
            print(f"{c}/20 animals: frame x{r['frameMs'] / base['frameMs']:.2f} (work x{c / 20:.1f}); " +
                  ", ".join(f"{s} x{r[s + 'Ms'] / base[s + 'Ms']:.1f}" for s in sections if base[s + "Ms"] > 0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
