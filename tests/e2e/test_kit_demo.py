#!/usr/bin/env python3
"""The kit demo scene played headless: a tweened label, a grayed button, a wheel layout and
a drag carousel, checked through the "kit" section of --state-out."""
import json
import math
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
DT = "0.0166667"
BUTTON = "/Canvas/GrayButton"
CAROUSEL = "/Canvas/Carousel"


def run(d, name, frames, steps):
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([BIN, "--headless", "--scene", "KitDemo", "--size", "1920x1080", "--frames", str(frames),
                        "--fixed-dt", DT, "--prefs", os.path.join(d, name + ".sqlite3"), "--script", script,
                        "--state-out", state], capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    if ": step " in r.stderr or "not loaded" in r.stderr:
        raise RuntimeError(f"{name}: a script step failed or the scene was refused: {r.stderr}")
    with open(state) as f:
        return json.load(f)


def swipe(xs, y=240, t0=1.0):
    """Press at xs[0], move through the middle ones, release at the last, one frame or more apart."""
    steps = [{"t": t0, "do": "press", "x": xs[0], "y": y}]
    steps += [{"t": t0 + 0.05 * (i + 1), "do": "move", "x": x, "y": y} for i, x in enumerate(xs[1:-1])]
    steps.append({"t": t0 + 0.05 * (len(xs) - 1), "do": "release", "x": xs[-1], "y": y})
    return steps


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r} != {want!r}")


def near(failures, what, got, want, tol):
    if not isinstance(got, (int, float)) or abs(got - want) > tol:
        failures.append(f"{what}: {got!r} not within {tol} of {want!r}")


def main():
    failures = []
    listen = {"t": 0.1, "do": "gui_button", "path": BUTTON, "listen": True}
    click_grayed = {"t": 0.2, "do": "click", "path": BUTTON}
    with tempfile.TemporaryDirectory() as d:
        # Half a second in: the label is mid-tween; the grayed button sounded but its handler did not run.
        s = run(d, "early", 30, [listen, click_grayed])
        expect(failures, "scene", s.get("scene"), "KitDemo")
        kit = s["kit"]
        b = kit["buttons"][BUTTON]
        expect(failures, "grayed state", (b["buttonEventState"], b["material"]), (0, "Olo_ButtonGrayMaterial"))
        expect(failures, "grayed click: handler, sound", (b["handled"], b["sounds"]), (0, 1))
        expect(failures, "grayed button still interactable", b["interactable"], True)
        label = kit["tweens"]["/Canvas/TweenedLabel"]
        expect(failures, "label playing", label["isPlaying"], True)
        r, g, bl, a = label["color"]
        if not (0.3 < r < 1 and 0.3 < g < 0.8 and 0.2 < bl < 1):
            failures.append(f"label mid-tween colour {label['color']}")

        # Restored, then clicked: the handler runs with the button's object, the sound again;
        # the label has landed; the carousel took a fast swipe to the left.
        steps = [listen, click_grayed, {"t": 0.5, "do": "gui_button", "path": BUTTON, "gray": False},
                 {"t": 0.6, "do": "click", "path": BUTTON}] + swipe([1100, 1080, 1020, 960, 920])
        kit = run(d, "full", 150, steps)["kit"]
        b = kit["buttons"][BUTTON]
        expect(failures, "restored state", (b["buttonEventState"], b["material"]), (2, "Olo_ButtonDefulMaterial"))
        expect(failures, "restored click: handler, sound", (b["handled"], b["sounds"]), (1, 2))
        label = kit["tweens"]["/Canvas/TweenedLabel"]
        expect(failures, "label landed", (label["color"], label["isPlaying"], label["enabled"]),
               ([0.3, 0.8, 1.0, 1.0], False, False))
        expect(failures, "label text", label["text"], "Kit demo")

        c = kit["carousels"][CAROUSEL]
        expect(failures, "fast swipe: target", (c["targetX"], c["centered"], c["isDraging"]), (-600.0, 1, False))
        near(failures, "fast swipe: glided", c["x"], -600, 2)

        # Six spokes, 60 degrees apart clockwise from the top, each turned to face outwards.
        wheel = kit["wheels"]["/Canvas/Wheel"]
        expect(failures, "spokes", len(wheel), 6)
        for i, spoke in enumerate(wheel):
            angle = math.radians(60 * i)
            near(failures, f"spoke {i} x", spoke["x"], 180 * math.sin(angle), 0.01)
            near(failures, f"spoke {i} y", spoke["y"], 180 * math.cos(angle), 0.01)
            turn = -60 * i
            turn = turn + 360 if turn <= -180 else turn
            near(failures, f"spoke {i} turn", spoke["rotation"], turn, 0.01)

        # A slow release (last step under 10 pixels) glides back to the group it came from.
        kit = run(d, "slow", 150, swipe([1100, 1080, 1076, 1072]))["kit"]
        c = kit["carousels"][CAROUSEL]
        expect(failures, "slow swipe: target", (c["targetX"], c["centered"]), (-200.0, 0))
        near(failures, "slow swipe: glided back", c["x"], -200, 2)

        # A swipe to the right from the first group stays on it.
        kit = run(d, "right", 150, swipe([900, 920, 980, 1040, 1080]))["kit"]
        c = kit["carousels"][CAROUSEL]
        expect(failures, "right swipe at the start", (c["targetX"], c["centered"]), (-200.0, 0))

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
