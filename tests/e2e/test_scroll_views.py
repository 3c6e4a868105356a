#!/usr/bin/env python3
"""The battle menu's ranking list as a player meets it: from the start-up scene on a fresh
store, the battle tab shows the first rows one under another inside the list's frame, none
drawn over another, and a drag up the list brings later rows into the frame ("ranking"
section of --state-out)."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
W, H = 1280, 720
MENU_AT = 1.6  # start-up and loading are over by then
# The ranking frame: 700 canvas units wide, 40 in from the right edge, 180..920 of 1080 high.
LIST_X = W - (40 + 350) * H / 1080
LIST_Y = 300


def run(d, name, steps, frames):
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump([{"t": MENU_AT, "do": "click", "path": "/Canvas/TabBar/TabBattle"}] + steps, f)
    r = subprocess.run([BIN, "--headless", "--frames", str(frames), "--fixed-dt", "0.0166667", "--size", f"{W}x{H}",
                        "--seed", "5", "--prefs", os.path.join(d, name + ".sqlite3"), "--script", script,
                        "--state-out", state],
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    with open(state) as f:
        return json.load(f)


def ranks(first, count):
    return [f"NO.{i}" for i in range(first, first + count)]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        s = run(d, "opened", [], 160)
        r = s.get("ranking")
        if not r:
            print(f"no ranking on the battle tab: {s.get('scene')}")
            return 1
        if r["rows"] != 50:
            failures.append(f"rows: {r['rows']} != 50")
        if r["overlaps"] != 0:
            failures.append(f"{r['overlaps']} rows drawn over their neighbour")
        if r["shown"] != ranks(1, 12):
            failures.append(f"rows seen on opening: {r['shown']}")

        drag = [{"t": MENU_AT + 0.5, "do": "press", "x": LIST_X, "y": LIST_Y}]
        drag += [{"t": MENU_AT + 0.5 + 0.05 * i, "do": "move", "x": LIST_X, "y": LIST_Y + 30 * i} for i in range(1, 9)]
        drag += [{"t": MENU_AT + 1.0, "do": "release", "x": LIST_X, "y": LIST_Y + 240}]
        s = run(d, "dragged", drag, 260)
        r = s.get("ranking") or {}
        shown = r.get("shown", [])
        if not shown or shown[0] == "NO.1":
            failures.append(f"the drag did not scroll the list: {shown}")
        elif shown != ranks(int(shown[0][3:]), len(shown)) or len(shown) < 11:
            failures.append(f"rows seen after the drag are not one run of neighbours: {shown}")
        if r.get("overlaps") != 0:
            failures.append(f"after the drag {r.get('overlaps')} rows drawn over their neighbour")

    if failures:
        print("\n".join(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
