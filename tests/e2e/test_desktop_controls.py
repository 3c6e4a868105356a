#!/usr/bin/env python3
"""Mouse and keyboard in the first target level, reached from the start-up scene "Init" with a
fresh store by menu clicks: the right button held raises the scope and captures the pointer,
relative mouse motion turns the view (through the scope by the tangent of the zoomed field of
view, so the same hand movement crosses the same share of the view), the wheel zooms between the
scope's own view and the rig's limit, the left button fires (a hit on the target, the fire sound
started), letting go lowers the scope. Esc pauses through the pause screen (time scale 0) and Esc
again continues; the window losing the focus pauses and only the player continues; in the menu
Esc closes the settings panel. The look and aim sensitivities and invert-Y come from the store
and survive a restart."""
import json
import math
import os
import sqlite3
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
DT = 1 / 60
LIST = "/Canvas/Screens/GameLevelList"
TARGET = "/RangeTarget/Target"
TO_LEVEL = [{"t": 1.5, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
            {"t": 1.8, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
            {"t": 2.0, "do": "click", "path": LIST + "/Info/PlayButton"},
            {"t": 3.2, "do": "click", "path": "/GameHUD/Objective/Play"}]


def run(d, name, steps, seconds, prefs=None):
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    prefs = prefs or os.path.join(d, name + ".sqlite3")
    r = subprocess.run([BIN, "--headless", "--size", "1280x720", "--frames", str(round(seconds / DT)),
                        "--fixed-dt", str(DT), "--seed", "1", "--prefs", prefs, "--script", script,
                        "--state-out", state], capture_output=True, text=True, timeout=180)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr[-800:]}")
    refused = [line for line in r.stderr.splitlines() if ": step " in line]
    if refused:
        raise RuntimeError(f"{name}: a script step was refused: {refused}")
    moments = {}
    for step in steps:
        if step["do"] == "state_out":
            with open(step["file"]) as f:
                moments[os.path.basename(step["file"])[:-5]] = json.load(f)
    with open(state) as f:
        return json.load(f), moments


def snap(d, t, name):
    return {"t": t, "do": "state_out", "file": os.path.join(d, name + ".json")}


def half_tan(deg):
    return math.tan(math.radians(deg) / 2)


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    def near(what, got, want, tol=0.02):
        if got is None or abs(got - want) > tol * max(1.0, abs(want)):
            failures.append(f"{what}: {got!r}, {want!r} expected")

    with tempfile.TemporaryDirectory() as d:
        # Aim, turn, zoom, fire, let go.
        steps = TO_LEVEL + [
            snap(d, 3.4, "before"),
            {"t": 3.5, "do": "mouse", "button": "right", "state": "down"},
            {"t": 3.55, "do": "mouse_move", "dx": 50, "dy": 0},  # still rising: the look rate
            snap(d, 3.6, "rising"),
            snap(d, 5.3, "aimed"),
            {"t": 5.35, "do": "mouse_move", "dx": 50, "dy": 30},
            snap(d, 5.4, "turned"),
            {"t": 5.45, "do": "wheel", "notches": 2},
            snap(d, 5.5, "zoomed"),
            {"t": 5.55, "do": "wheel", "notches": -40},
            snap(d, 5.6, "widened"),
            {"t": 5.65, "do": "mouse", "button": "left"},
            {"t": 5.8, "do": "mouse", "button": "right", "state": "up"},
            snap(d, 5.9, "let_go"),
        ]
        end, m = run(d, "aim", steps, 6.0)
        expect("scene", end.get("scene"), "Scene01")
        expect("before: not captured", m["before"]["desktop"]["captured"], False)
        expect("right button: the scope rises", m["rising"]["shooter"]["status"], "ToAim")
        expect("right button: the pointer is captured", m["rising"]["desktop"]["captured"], True)
        yaw0 = m["before"]["shooter"]["view"]["yaw"]
        near("rising: 50 px turn the view 5 degrees at 65", m["rising"]["shooter"]["view"]["yaw"] - yaw0, 5.0)
        a = m["aimed"]["shooter"]
        expect("aimed", a["status"], "Aim")
        fov = a["fov"]
        if not fov < 60:
            failures.append(f"the scope did not zoom: fov {fov}")
        scale = half_tan(fov) / half_tan(65)
        t = m["turned"]["shooter"]["view"]
        near("through the scope the turn scales with tan(fov/2)", t["yaw"] - a["view"]["yaw"], 5.0 * scale)
        near("mouse up looks up (negative pitch)", t["pitch"] - a["view"]["pitch"], -3.0 * scale)
        near("two wheel notches narrow the view", m["zoomed"]["shooter"]["fov"], fov * 0.85 ** 2)
        near("the wheel stops at the scope's own view", m["widened"]["shooter"]["fov"], fov)
        expect("the left button fired", end["match"]["shots"], 1)
        expect("the fire sound started", end["audio"]["started"].get("Sound/Fire"), 1)
        expect("let go: not captured", m["let_go"]["desktop"]["captured"], False)

        # A hit: look at the target, aim with the mouse and fire with Space.
        hit = TO_LEVEL + [{"t": 3.4, "do": "look_at", "path": TARGET},
                          {"t": 3.5, "do": "mouse", "button": "right", "state": "down"},
                          {"t": 5.2, "do": "look_at", "path": TARGET},
                          {"t": 5.3, "do": "key", "key": "space"}]
        end, _ = run(d, "hit", hit, 7.5)
        expect("space: one shot", end["match"]["shots"], 1)
        if not end["match"]["score"] > 0:
            failures.append(f"the mouse-aimed shot at the target scored {end['match']['score']}")

        # The same shot with a game controller: the left trigger aims, A fires, the stick turns.
        pad = TO_LEVEL + [{"t": 3.4, "do": "look_at", "path": TARGET},
                          {"t": 3.5, "do": "pad_axis", "axis": "left_trigger", "value": 1},
                          snap(d, 3.6, "pad_rising"),
                          {"t": 5.2, "do": "look_at", "path": TARGET},
                          {"t": 5.3, "do": "pad_button", "button": "a"},
                          {"t": 5.5, "do": "pad_axis", "axis": "left_trigger", "value": 0}]
        end, m = run(d, "pad", pad, 7.5)
        expect("pad: the trigger raises the scope", m["pad_rising"]["shooter"]["status"], "ToAim")
        expect("pad: not captured", m["pad_rising"]["desktop"]["captured"], False)
        expect("pad: one shot", end["match"]["shots"], 1)
        if not end["match"]["score"] > 0:
            failures.append(f"the pad-aimed shot at the target scored {end['match']['score']}")
        # Half tilt past the dead zone is a quarter of the full rate: 600 px/s x 0.25 x 0.1 deg x 0.5 s.
        stick = TO_LEVEL + [snap(d, 3.45, "st_before"), {"t": 3.5, "do": "pad_axis", "axis": "right_x", "value": 0.575},
                            {"t": 4.0, "do": "pad_axis", "axis": "right_x", "value": 0}, snap(d, 4.1, "st_after"),
                            {"t": 4.2, "do": "pad_axis", "axis": "right_x", "value": 0.1}, snap(d, 4.5, "st_dead")]
        _, m = run(d, "stick", stick, 4.6)
        turned = m["st_after"]["shooter"]["view"]["yaw"] - m["st_before"]["shooter"]["view"]["yaw"]
        near("the stick turns by its response curve", turned, 7.5, 0.05)
        near("inside the dead zone nothing turns", m["st_dead"]["shooter"]["view"]["yaw"],
             m["st_after"]["shooter"]["view"]["yaw"], 0.001)

        # Esc pauses and continues; losing the focus pauses and stays paused.
        pause = TO_LEVEL + [{"t": 3.5, "do": "key", "key": "escape"}, snap(d, 3.6, "esc"),
                            {"t": 3.7, "do": "key", "key": "escape"}, snap(d, 3.8, "esc2"),
                            {"t": 3.9, "do": "mouse", "button": "right", "state": "down"},
                            {"t": 4.0, "do": "focus", "on": False}, snap(d, 4.1, "away"),
                            {"t": 4.2, "do": "focus", "on": True}, snap(d, 4.5, "back")]
        end, m = run(d, "pause", pause, 4.6)
        expect("esc: paused", (m["esc"]["timeScale"], m["esc"]["desktop"]["paused"]), (0, True))
        expect("esc again: continues", (m["esc2"]["timeScale"], m["esc2"]["desktop"]["paused"]), (1, False))
        expect("focus lost: paused", (m["away"]["timeScale"], m["away"]["desktop"]["paused"]), (0, True))
        expect("focus lost: the capture ends", m["away"]["desktop"]["captured"], False)
        expect("focus lost: the scope is lowered", m["away"]["shooter"]["status"], "Wait")
        expect("focus back: still paused", (m["back"]["timeScale"], m["back"]["desktop"]["paused"]), (0, True))
        expect("one pause by the window", m["back"]["desktop"]["autoPauses"], 1)

        # The menu: Esc closes the settings panel.
        menu = [{"t": 1.5, "do": "click", "path": "/Canvas/TopBar/SettingButton"}, snap(d, 1.6, "open"),
                {"t": 1.7, "do": "key", "key": "escape"}, snap(d, 1.8, "closed")]
        _, m = run(d, "menu", menu, 1.9)
        expect("settings open", m["open"]["desktop"]["settingsShown"], True)
        expect("esc closes the settings", m["closed"]["desktop"]["settingsShown"], False)

        # Sensitivities from the store, kept across runs.
        prefs = os.path.join(d, "sens.sqlite3")
        run(d, "fresh", [], 0.2, prefs)
        con = sqlite3.connect(prefs)
        for key, kind, value in (("Desktop_LookSensitivity", "float", 2.0), ("Desktop_AimSensitivity", "float", 0.5),
                                 ("Desktop_InvertY", "int", 1)):
            con.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)", (key, kind, value))
        con.commit()
        con.close()
        steps = TO_LEVEL + [snap(d, 3.4, "s_before"), {"t": 3.5, "do": "mouse", "button": "right", "state": "down"},
                            {"t": 3.55, "do": "mouse_move", "dx": 50, "dy": 20}, snap(d, 3.6, "s_rising")]
        _, m = run(d, "sens", steps, 3.7, prefs)
        b, r = m["s_before"]["shooter"]["view"], m["s_rising"]["shooter"]["view"]
        near("look sensitivity 2 doubles the turn", r["yaw"] - b["yaw"], 10.0)
        near("invert-Y: mouse up looks down", r["pitch"] - b["pitch"], 4.0)
        expect("stored settings read", (m["s_rising"]["desktop"]["aimSensitivity"],
                                        m["s_rising"]["desktop"]["invertY"]), (0.5, True))

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
