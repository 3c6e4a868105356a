#!/usr/bin/env python3
"""A menu scene that cannot be loaded, met at start-up: the game says so in one line and exits
with a failure, instead of going back to the start-up scene, which would only ask for the menu
again, over and over. A broken level scene asked for from the menu still leads back to the
menu."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
DT = 0.05


def content_with_broken(d, scene):
    """The shipped content, linked file by file, with `scene` replaced by a file that does not parse."""
    root = os.path.join(d, "content-" + scene)
    os.makedirs(os.path.join(root, "scenes"))
    for entry in os.listdir(CONTENT):
        if entry != "scenes":
            os.symlink(os.path.join(CONTENT, entry), os.path.join(root, entry))
    for name in os.listdir(os.path.join(CONTENT, "scenes")):
        target = os.path.join(root, "scenes", name)
        if name == scene + ".scene.json":
            with open(target, "w") as f:
                f.write('{"objects": [')
        else:
            os.symlink(os.path.join(CONTENT, "scenes", name), target)
    return root


def run(d, name, content, steps, frames):
    script, state = os.path.join(d, name + ".json"), os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([BIN, "--headless", "--content", content, "--frames", str(frames), "--fixed-dt", str(DT),
                        "--prefs", os.path.join(d, name + ".sqlite3"), "--script", script, "--state-out", state],
                       capture_output=True, text=True, timeout=120)
    with open(state) as f:
        return r, json.load(f)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        r, s = run(d, "menu", content_with_broken(d, "Level"), [], 400)
        fatal = [l for l in r.stderr.splitlines() if "the game cannot start" in l]
        if r.returncode != 1:
            failures.append(f"broken menu: exit code {r.returncode}, not 1")
        if len(fatal) != 1:
            failures.append(f"broken menu: {len(fatal)} lines say the game cannot start:\n{r.stderr[-800:]}")
        if s["pacing"]["frames"] >= 400:
            failures.append("broken menu: the game kept running (start-up asked for the menu again and again)")

        # From the menu, a broken range goes back to the menu and the game goes on.
        steps = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                 {"t": 3.6, "do": "click", "path": "/Canvas/Screens/GameLevelList/Info/PlayButton"}]
        r, s = run(d, "range", content_with_broken(d, "Scene01"), steps, 200)
        if r.returncode != 0 or s.get("scene") != "Level":
            failures.append(f"broken range: exit {r.returncode} in scene {s.get('scene')!r}, not back in the menu:\n"
                            f"{r.stderr[-800:]}")
        if "the game cannot start" in r.stderr:
            failures.append("broken range: the game gave up though the menu works")
    for f in failures:
        print("FAIL:", f)
    print("broken menu:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
