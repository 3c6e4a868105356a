#!/usr/bin/env python3
"""The same shot with a game controller, in a real window under a virtual X server, from the
start-up scene "Init" with a fresh store: a virtual pad made through SDL's virtual joystick API is
plugged in during the level, and through SDL's events the left trigger raises the scope and,
let go, lowers it; held again, A fires and hits the target (a rumble reaches the pad's motors);
pulled out, the game counts no pad. Without a display, xvfb-run or the virtual joystick the test
cannot run here and says so (exit 77)."""
import json
import os
import shutil
import sys
import tempfile

from playthrough import window_run

BIN = sys.argv[1]
DT = 1 / 30
LIST = "/Canvas/Screens/GameLevelList"
TARGET = "/RangeTarget/Target"


def main():
    if not shutil.which("xvfb-run"):
        print("skip: needs xvfb-run")
        return 77
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        def snap(t, name):
            return {"t": t, "do": "state_out", "file": os.path.join(d, name + ".json")}

        steps = [{"t": 1.5, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                 {"t": 1.8, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
                 {"t": 2.0, "do": "click", "path": LIST + "/Info/PlayButton"},
                 {"t": 3.2, "do": "click", "path": "/GameHUD/Objective/Play"},
                 snap(3.25, "unplugged"),
                 {"t": 3.3, "do": "vpad", "plug": True},
                 {"t": 3.4, "do": "look_at", "path": TARGET},
                 {"t": 3.5, "do": "vpad", "axis": "left_trigger", "value": 1},
                 snap(3.7, "rising"),
                 {"t": 4.0, "do": "vpad", "axis": "left_trigger", "value": 0},
                 snap(4.2, "lowered"),
                 {"t": 4.3, "do": "vpad", "axis": "left_trigger", "value": 1},
                 {"t": 6.0, "do": "look_at", "path": TARGET},
                 {"t": 6.1, "do": "vpad", "button": "a", "state": "down"},
                 {"t": 6.2, "do": "vpad", "button": "a", "state": "up"},
                 snap(6.3, "fired"),
                 {"t": 6.4, "do": "vpad", "axis": "left_trigger", "value": 0},
                 {"t": 6.6, "do": "vpad", "plug": False}]
        try:
            _, end, err = window_run(BIN, d, "pad", steps, round(6.9 / DT), DT, size=(640, 360), screenshot=False)
        except RuntimeError as e:
            if "cannot open a window" in str(e):
                print("skip: no window here:", e)
                return 77
            raise
        if "no virtual pad" in err:
            print("skip: SDL cannot make a virtual pad here")
            return 77
        refused = [line for line in err.splitlines() if ": step " in line]
        if refused:
            failures.append(f"steps refused: {refused}")
        m = {}
        for name in ("unplugged", "rising", "lowered", "fired"):
            with open(os.path.join(d, name + ".json")) as f:
                m[name] = json.load(f)
        expect("no pad before the plug", m["unplugged"]["desktop"]["gamepads"], 0)
        expect("the pad plugged in", m["rising"]["desktop"]["gamepads"], 1)
        expect("the trigger raises the scope", m["rising"]["shooter"]["status"], "ToAim")
        expect("the trigger let go lowers the scope", m["lowered"]["shooter"]["status"], "Wait")
        expect("A fired one shot", m["fired"]["desktop"]["shots"], 1)
        expect("the motors took one rumble", end["window"]["virtualPad"]["rumbles"], 1)
        if not end["match"]["score"] > 0:
            failures.append(f"the pad's shot scored {end['match']['score']}")
        expect("pulled out: no pad", end["desktop"]["gamepads"], 0)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
