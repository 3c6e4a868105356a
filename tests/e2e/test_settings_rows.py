#!/usr/bin/env python3
"""The settings panel's list beside the switches, played from the start-up scene "Init" with a
fresh store: a press on the look sensitivity's slider, the invert-Y row and the music volume's
slider store each at once; the list scrolls by a drag to the full-screen row below its mask;
a second run on the same store shows every value again (in the mouse settings, the audio
manager and the window), and the panel's rows show them when it opens."""
import os
import sys
import tempfile

from playthrough import prefs_of, run

BIN = sys.argv[1]
DT = 1 / 60
ROWS = "/Canvas/Settings/Controls/List/Rows"
OPEN = {"t": 1.5, "do": "click", "path": "/Canvas/TopBar/SettingButton"}


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    def near(what, got, want, tol=0.02):
        if got is None or abs(got - want) > tol:
            failures.append(f"{what}: {got!r}, {want!r} expected")

    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "p.sqlite3")
        # Script points count from the bottom left. The list's centre at 1280x720 (the canvas is
        # 1920x1080 scaled by two thirds).
        x, y = 1053, 343
        # A slider's middle: 745 canvas units right of the centre; the first row 150 up, a row
        # every 90 down.
        sx = 1137
        steps = [OPEN,
                 {"t": 1.7, "do": "press", "x": sx, "y": 460}, {"t": 1.72, "do": "release", "x": sx, "y": 460},
                 {"t": 1.8, "do": "click", "path": ROWS + "/InvertY"},
                 {"t": 1.9, "do": "press", "x": sx, "y": 280}, {"t": 1.92, "do": "release", "x": sx, "y": 280},
                 {"t": 2.0, "do": "press", "x": x, "y": y - 60},
                 {"t": 2.05, "do": "move", "x": x, "y": y},
                 {"t": 2.1, "do": "move", "x": x, "y": y + 60},
                 {"t": 2.15, "do": "move", "x": x, "y": y + 120},
                 {"t": 2.2, "do": "release", "x": x, "y": y + 120},
                 {"t": 3.0, "do": "click", "path": ROWS + "/Fullscreen"}]
        end, _ = run(BIN, d, "first", steps, 3.2, prefs, DT, extra=["--size", "1280x720"])
        ds = end["desktop"]
        near("the slider's middle is the middle of 0.1..5", ds["lookSensitivity"], 2.55, 0.1)
        expect("invert-Y row", ds["invertY"], True)
        near("music volume at the slider's middle", end["sound"]["musicVolume"], 0.5)
        expect("full screen after the scrolled row", ds["fullscreen"], True)
        kept = prefs_of(prefs)
        near("look sensitivity stored at once", kept.get("Desktop_LookSensitivity"), 2.55, 0.1)
        near("music volume stored at once", kept.get("AudioSetting_MusicVolume"), 0.5)
        expect("the switch keeps its own key and meaning", kept.get("AudionSetting_MusiceOff"), "False")

        end, _ = run(BIN, d, "again", [OPEN], 1.7, prefs, DT, extra=["--size", "1280x720"])
        ds = end["desktop"]
        near("look sensitivity after a restart", ds["lookSensitivity"], 2.55, 0.1)
        expect("invert-Y after a restart", ds["invertY"], True)
        near("music volume after a restart", end["sound"]["musicVolume"], 0.5)
        near("effects volume untouched", end["sound"]["soundVolume"], 1.0)
        expect("full screen after a restart", ds["fullscreen"], True)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
