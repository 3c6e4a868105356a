#!/usr/bin/env python3
"""The on-screen controls in the target level reached from the start-up scene "Init" with
a fresh store, as a player gets there: in the button scheme the menu leaves, a drag on the
drag area turns the view as far at 60 and at 300 frames a second, and after a 25-degree
turn a press on the fire button's place on the screen (by coordinates, not by path) still
fires, since the controls stay fixed to the screen. In the touch scheme chosen in the
settings, a press off the UI raises the scope, and a drag turns the view alike at both rates."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
LIST = "/Canvas/Screens/GameLevelList"
SETTINGS = "/Canvas/Settings"
TO_LEVEL = [{"t": 1.5, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
            {"t": 1.8, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
            {"t": 2.0, "do": "click", "path": LIST + "/Info/PlayButton"},
            {"t": 3.2, "do": "click", "path": "/GameHUD/Objective/Play"}]
# The first move only starts the drag; the second is the step the view turns by.
DRAG = [{"t": 3.5, "do": "press", "x": 400, "y": 400}, {"t": 3.55, "do": "move", "x": 410, "y": 400},
        {"t": 3.6, "do": "move", "x": 510, "y": 400}, {"t": 4.0, "do": "release", "x": 510, "y": 400}]
# The fire button at 1280x720: 200 x 200 reference units, 40 in from the lower right corner,
# at 720/1080 of the reference size; its centre on the screen.
FIRE_AT = (1280 - (40 + 100) * 720 / 1080, (40 + 100) * 720 / 1080)


def run(d, name, steps, seconds, dt=1 / 60):
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([BIN, "--headless", "--size", "1280x720", "--frames", str(round(seconds / dt)), "--fixed-dt",
                        str(dt), "--seed", "1", "--prefs", os.path.join(d, name + ".sqlite3"), "--script", script,
                        "--state-out", state], capture_output=True, text=True, timeout=180)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr[-800:]}")
    refused = [line for line in r.stderr.splitlines() if ": step " in line]
    if refused:
        raise RuntimeError(f"{name}: a script step was refused: {refused}")
    with open(state) as f:
        return json.load(f)


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        yaws = {}
        for fps in (60, 300):
            s = run(d, f"turn{fps}", TO_LEVEL + DRAG, 4.2, 1 / fps)
            expect(f"{fps} fps: scene", s.get("scene"), "Scene01")
            expect(f"{fps} fps: scheme", s["settings"]["gameOperatingType"], "Button")
            yaws[fps] = s["shooter"]["view"]["yaw"]
        if not 20 <= yaws[60] <= 30:
            failures.append(f"the drag turned the view {yaws[60]} degrees at 60 fps; 25 expected")
        if abs(yaws[300] - yaws[60]) > 0.01 * abs(yaws[60]):
            failures.append(f"the same drag turned {yaws[60]} degrees at 60 fps but {yaws[300]} at 300")

        fire = [{"t": 4.2, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Buttons/Aim"},
                {"t": 6.0, "do": "press", "x": FIRE_AT[0], "y": FIRE_AT[1]},
                {"t": 6.05, "do": "release", "x": FIRE_AT[0], "y": FIRE_AT[1]}]
        s = run(d, "fire_turned", TO_LEVEL + DRAG + fire, 6.5)
        expect("turned, then fired at the button's place: shots", s["match"]["shots"], 1)
        expect("the fire sound started", s["audio"]["started"].get("Sound/Fire"), 1)
        if not 20 <= s["shooter"]["view"]["yaw"] <= 30:
            failures.append(f"the view was not turned before the shot: {s['shooter']['view']}")

        touch = [{"t": 1.0, "do": "click", "path": "/Canvas/TopBar/SettingButton"},
                 {"t": 1.1, "do": "click", "path": SETTINGS + "/Scheme"},
                 {"t": 1.2, "do": "click", "path": SETTINGS + "/Scheme/Dropdown List/Item 0: Touch"},
                 {"t": 1.3, "do": "click", "path": SETTINGS + "/CloseButton"}]
        press = [{"t": 3.5, "do": "press", "x": 640, "y": 400}]
        s = run(d, "touch_press", touch + TO_LEVEL + press, 3.6)
        expect("touch: scheme", s["settings"]["gameOperatingType"], "Touch")
        expect("touch: a press off the UI raises the scope", s["shooter"]["status"], "ToAim")
        s = run(d, "touch_held", touch + TO_LEVEL + press, 5.2)
        expect("touch: held, the rig aims", s["shooter"]["status"], "Aim")
        # The touch drag turns the view as far at either frame rate too.
        drag = [{"t": 3.5, "do": "press", "x": 640, "y": 400}, {"t": 3.6, "do": "move", "x": 740, "y": 400}]
        touch_yaws = {fps: run(d, f"touch_turn{fps}", touch + TO_LEVEL + drag, 4.6, 1 / fps)["shooter"]["view"]["yaw"]
                      for fps in (60, 300)}
        print("touch drag turns", touch_yaws)
        if not touch_yaws[60] > 1 or abs(touch_yaws[300] - touch_yaws[60]) > 0.03 * touch_yaws[60]:
            failures.append(f"touch: the same drag turned {touch_yaws} degrees at 60 and 300 fps")
        s = run(d, "touch_on_fire", touch + TO_LEVEL + [{"t": 3.5, "do": "press", "x": FIRE_AT[0], "y": FIRE_AT[1]}],
                3.6)
        expect("touch: a press on the fire button does not aim", s["shooter"]["status"], "Wait")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
