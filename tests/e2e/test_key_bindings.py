#!/usr/bin/env python3
"""The mouse-and-keyboard scheme's bindings along the player's path, from the start-up scene "Init"
with a fresh store: the scheme is the desktop's own at first; in the settings list a slot pressed
waits for the next key, which is bound there at once and taken off the action that had it (Esc
gives up and leaves the panel open); in the first target level the new key aims and the old
button no longer does; after a restart the rows show the bindings and they still act; the
defaults row brings every binding back. Picking a rules' scheme leaves the mouse to the rules."""
import json
import os
import sys
import tempfile

from playthrough import prefs_of, run

BIN = sys.argv[1]
DT = 1 / 60
ROWS = "/Canvas/Settings/Controls/List/Rows"
SETTINGS = "/Canvas/Settings"
LIST = "/Canvas/Screens/GameLevelList"
X, Y = 1053, 283  # in the list, bottom-left origin


def open_settings(t):
    return [{"t": t, "do": "click", "path": "/Canvas/TopBar/SettingButton"}]


def drag(t, rise, moves=8):
    """A slow drag up the list, held still before the release (the list's inertia carries it on)."""
    return ([{"t": t, "do": "press", "x": X, "y": Y}] +
            [{"t": t + 0.05 * (i + 1), "do": "move", "x": X, "y": Y + rise * (i + 1) // moves} for i in range(moves)] +
            [{"t": t + 0.05 * moves + 0.4, "do": "release", "x": X, "y": Y + rise}])


def to_level(t):
    return [{"t": t, "do": "click", "path": SETTINGS + "/CloseButton"},
            {"t": t + 0.2, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
            {"t": t + 0.5, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
            {"t": t + 0.7, "do": "click", "path": LIST + "/Info/PlayButton"},
            {"t": t + 1.9, "do": "click", "path": "/GameHUD/Objective/Play"}]


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "p.sqlite3")
        # Aim's first slot takes Q; Fire's second takes E, which leaves Aim. Esc while a slot
        # waits only gives up.
        steps = open_settings(1.5) + drag(1.7, 125) + [
            {"t": 2.8, "do": "click", "path": ROWS + "/KeysAim/Slot0"},
            {"t": 2.9, "do": "state_out", "file": os.path.join(d, "waiting.json")},
            {"t": 3.0, "do": "key", "key": "q"},
            {"t": 3.1, "do": "click", "path": ROWS + "/KeysFire/Slot1"},
            {"t": 3.2, "do": "key", "key": "e"},
            {"t": 3.3, "do": "click", "path": ROWS + "/KeysZoomIn/Slot1"},
            {"t": 3.4, "do": "key", "key": "escape"},
        ]
        end, _ = run(BIN, d, "bind", steps, 3.6, prefs, DT, extra=["--size", "1280x720"])
        with open(os.path.join(d, "waiting.json")) as f:
            waiting = json.load(f)["menu"]["settingsPanel"]["rows"]
        expect("a pressed slot waits", (waiting["waiting"], waiting["keys"]["Aim"][0]), ("Aim/0", "Press a key"))
        panel = end["menu"]["settingsPanel"]
        expect("fresh store: the desktop's scheme", end["settings"]["controlScheme"], "Mouse")
        expect("Q bound to aim, E taken off it", panel["rows"]["keys"]["Aim"], ["Q", "-"])
        expect("E bound to fire beside the left button", panel["rows"]["keys"]["Fire"], ["Left button", "E"])
        expect("Esc gave up: zoom in unchanged", panel["rows"]["keys"]["ZoomIn"], ["=", "Up"])
        expect("Esc gave up without closing the panel", panel["shown"], True)
        kept = prefs_of(prefs)
        expect("aim stored", kept.get("Desktop_Keys_Aim"), "q,")
        expect("fire stored", kept.get("Desktop_Keys_Fire"), "mouse_left,e")

        # After a restart: the rows show the bindings, and in the level Q aims, the right button no longer.
        steps = open_settings(1.5) + drag(1.7, 125) + [
            {"t": 2.8, "do": "state_out", "file": os.path.join(d, "shown.json")}] + to_level(2.9) + [
            {"t": 5.0, "do": "mouse", "button": "right", "state": "down"},
            {"t": 5.2, "do": "state_out", "file": os.path.join(d, "right.json")},
            {"t": 5.3, "do": "mouse", "button": "right", "state": "up"},
            {"t": 5.4, "do": "key", "key": "q", "state": "down"},
            {"t": 5.5, "do": "state_out", "file": os.path.join(d, "q.json")}]
        end, _ = run(BIN, d, "again", steps, 5.6, prefs, DT, extra=["--size", "1280x720"])
        with open(os.path.join(d, "shown.json")) as f:
            shown = json.load(f)["menu"]["settingsPanel"]["rows"]["keys"]
        expect("restart: aim row", shown["Aim"], ["Q", "-"])
        expect("restart: fire row", shown["Fire"], ["Left button", "E"])
        with open(os.path.join(d, "right.json")) as f:
            expect("the right button no longer aims", json.load(f)["shooter"]["status"], "Wait")
        with open(os.path.join(d, "q.json")) as f:
            expect("Q aims", json.load(f)["shooter"]["status"], "ToAim")

        # The defaults row: every binding back, the stored ones gone.
        steps = open_settings(1.5) + drag(1.7, 230) + [{"t": 2.8, "do": "click", "path": ROWS + "/KeysDefault"}]
        end, _ = run(BIN, d, "defaults", steps, 3.0, prefs, DT, extra=["--size", "1280x720"])
        keys = end["menu"]["settingsPanel"]["rows"]["keys"]
        expect("defaults: aim", keys["Aim"], ["Right button", "E"])
        expect("defaults: boosters", (keys["ClearWind"], keys["ScoreBonus"]), (["1", "-"], ["3", "-"]))
        expect("defaults: nothing stored", [k for k in prefs_of(prefs) if k.startswith("Desktop_Keys_")], [])

        # A rules' scheme picked: the right button is the rules' (nothing), the scheme stays picked.
        touch = open_settings(1.5) + [
            {"t": 1.7, "do": "click", "path": SETTINGS + "/Scheme"},
            {"t": 1.9, "do": "click", "path": SETTINGS + "/Scheme/Dropdown List/Item 1: Button"}] + to_level(2.1) + [
            {"t": 4.3, "do": "mouse", "button": "right", "state": "down"}]
        end, _ = run(BIN, d, "rules", touch, 4.6, os.path.join(d, "rules.sqlite3"), DT, extra=["--size", "1280x720"])
        expect("rules' scheme picked", (end["settings"]["controlScheme"], end["desktop"]["scheme"]), ("Button", "Rules"))
        expect("the right button does not aim in the rules' scheme", end["shooter"]["status"], "Wait")
        expect("no capture in the rules' scheme", end["desktop"]["captured"], False)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
