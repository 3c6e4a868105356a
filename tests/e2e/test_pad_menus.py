#!/usr/bin/env python3
"""The menus with a game controller, from the start-up scene "Init" with a fresh store: the first
press shows the focus (it presses nothing), the D-pad moves it between what the player can see
and reach (up to the top bar, right to the settings button), A presses the focused button (the
settings open; the covered menu behind can no longer take the focus), A on a switch flips it,
B goes back (the settings close). In a level Start pauses, the D-pad reaches the pause screen's
buttons and A on its continue button plays on."""
import json
import os
import sys
import tempfile

from playthrough import run

BIN = sys.argv[1]
DT = 1 / 60
LIST = "/Canvas/Screens/GameLevelList"


def taps(t, buttons, d, prefix):
    """A tap every 0.2 s, the state 0.1 s after each."""
    steps = []
    for i, b in enumerate(buttons):
        steps.append({"t": t + 0.2 * i, "do": "pad_button", "button": b})
        steps.append({"t": t + 0.2 * i + 0.1, "do": "state_out", "file": os.path.join(d, f"{prefix}{i}.json")})
    return steps


def states(d, prefix, n):
    out = []
    for i in range(n):
        with open(os.path.join(d, f"{prefix}{i}.json")) as f:
            out.append(json.load(f))
    return out


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        menu = ["a", "dpad_up", "dpad_up", "dpad_right", "a", "dpad_up", "dpad_up", "dpad_up", "a", "b"]
        run(BIN, d, "menu", taps(1.5, menu, d, "m"), 1.5 + 0.2 * len(menu) + 0.1, os.path.join(d, "m.sqlite3"), DT,
            extra=["--size", "1280x720"])
        s = states(d, "m", len(menu))
        ds = [x["desktop"] for x in s]
        expect("the first press shows a focus", ds[0]["padFocus"] != "", True)
        expect("the first press presses nothing", ds[0]["padPresses"], 0)
        expect("up, up, right: the settings button", ds[3]["padFocus"], "/Canvas/TopBar/SettingButton")
        expect("A opens the settings", ds[4]["settingsShown"], True)
        expect("the covered button loses the focus", ds[4]["padFocus"], "")
        expect("up inside the panel reaches the sound switch", ds[7]["padFocus"], "/Canvas/Settings/Sound")
        expect("A flips the switch", (s[7]["menu"]["settingsPanel"]["sound"], s[8]["menu"]["settingsPanel"]["sound"]),
               (True, False))
        expect("B closes the settings", ds[9]["settingsShown"], False)

        # A level: Start pauses; the pause screen's buttons take the focus; A continues.
        to_level = [{"t": 1.5, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                    {"t": 1.8, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
                    {"t": 2.0, "do": "click", "path": LIST + "/Info/PlayButton"},
                    {"t": 3.2, "do": "click", "path": "/GameHUD/Objective/Play"}]
        level = ["start", "dpad_down", "a"]
        run(BIN, d, "level", to_level + taps(3.5, level, d, "l"), 4.2, os.path.join(d, "l.sqlite3"), DT,
            extra=["--size", "1280x720"])
        s = states(d, "l", len(level))
        expect("Start pauses", (s[0]["timeScale"], s[0]["desktop"]["paused"]), (0, True))
        expect("the focus is on the pause screen", s[1]["desktop"]["padFocus"], "/GameHUD/Pause/Continue")
        expect("A on continue plays on", (s[2]["timeScale"], s[2]["desktop"]["paused"]), (1, False))

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
