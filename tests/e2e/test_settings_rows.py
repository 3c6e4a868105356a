#!/usr/bin/env python3
"""The settings panel's list beside the switches, played from the start-up scene "Init" with a
fresh store: a press on the look sensitivity's slider, the invert-Y row and the music volume's
slider store each at once; the list scrolls by a drag to the full-screen row below its mask, and
further to the window size, vsync and quality rows, each stored and carried out at once (a size
chosen in full screen waits for the window to leave it); a second run on the same store shows
every value again (in the mouse settings, the audio manager and the window), and the panel's
rows show them when it opens; leaving full screen there takes the chosen size, and a run
without --size opens at it."""
import os
import sys
import tempfile

from playthrough import prefs_of, run

BIN = sys.argv[1]
DT = 1 / 60
ROWS = "/Canvas/Settings/Controls/List/Rows"
OPEN = {"t": 1.5, "do": "click", "path": "/Canvas/TopBar/SettingButton"}


def drag(t, x, y, rise, moves=8):
    """A slow drag up the list by `rise` pixels, held still before the release; the list's
    inertia carries it about six times as far."""
    return ([{"t": t, "do": "press", "x": x, "y": y}] +
            [{"t": t + 0.05 * (i + 1), "do": "move", "x": x, "y": y + rise * (i + 1) // moves} for i in range(moves)] +
            [{"t": t + 0.05 * moves + 0.4, "do": "release", "x": x, "y": y + rise}])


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
                 {"t": 1.9, "do": "press", "x": sx, "y": 280}, {"t": 1.92, "do": "release", "x": sx, "y": 280}]
        # Far enough for the full-screen row and the display rows below it to show, then a little
        # further for the quality row.
        steps += drag(2.0, x, y - 60, 68)
        steps += [{"t": 3.0, "do": "click", "path": ROWS + "/Fullscreen"},
                  {"t": 3.1, "do": "click", "path": ROWS + "/WindowSize"},
                  {"t": 3.2, "do": "click", "path": ROWS + "/Vsync"}]
        steps += drag(3.3, x, y - 60, 30)
        steps += [{"t": 4.3, "do": "click", "path": ROWS + "/Quality"}]
        end, _ = run(BIN, d, "first", steps, 4.5, prefs, DT, extra=["--size", "1280x720"])
        ds = end["desktop"]
        near("the slider's middle is the middle of 0.1..5", ds["lookSensitivity"], 2.55, 0.1)
        expect("invert-Y row", ds["invertY"], True)
        near("music volume at the slider's middle", end["sound"]["musicVolume"], 0.5)
        expect("full screen after the scrolled row", ds["fullscreen"], True)
        kept = prefs_of(prefs)
        near("look sensitivity stored at once", kept.get("Desktop_LookSensitivity"), 2.55, 0.1)
        near("music volume stored at once", kept.get("AudioSetting_MusicVolume"), 0.5)
        expect("the switch keeps its own key and meaning", kept.get("AudionSetting_MusiceOff"), "False")
        rows = end["menu"]["settingsPanel"]["rows"]
        expect("window size row steps to the next size", rows["windowSize"], "1600x900")
        expect("window size stored", kept.get("Display_WindowSize"), "1600x900")
        expect("full screen keeps the screen while a window size is chosen", ds["screen"], [1280, 720])
        expect("vsync off at once", ds["vsync"], False)
        expect("vsync stored", kept.get("Display_Vsync"), 0)
        expect("quality row steps from Medium", rows["quality"], "High")
        expect("quality drawn at once", end["render"]["quality"], "High")
        expect("quality stored under the renderer's key", kept.get("Render_Quality"), "High")

        steps = [OPEN] + drag(1.7, x, y - 60, 68) + [{"t": 2.7, "do": "click", "path": ROWS + "/Fullscreen"}]
        before, _ = run(BIN, d, "shown", [OPEN], 1.7, prefs, DT, extra=["--size", "1280x720"])
        rows = before["menu"]["settingsPanel"]["rows"]
        expect("window size row after a restart", rows["windowSize"], "1600x900")
        expect("vsync row after a restart", rows["vsync"], False)
        expect("quality row after a restart", rows["quality"], "High")
        expect("vsync after a restart", before["desktop"]["vsync"], False)
        expect("full screen row after a restart", rows["fullscreen"], True)
        end, _ = run(BIN, d, "again", steps, 2.9, prefs, DT, extra=["--size", "1280x720"])
        ds = end["desktop"]
        near("look sensitivity after a restart", ds["lookSensitivity"], 2.55, 0.1)
        expect("invert-Y after a restart", ds["invertY"], True)
        near("music volume after a restart", end["sound"]["musicVolume"], 0.5)
        near("effects volume untouched", end["sound"]["soundVolume"], 1.0)
        expect("full screen after a restart", before["desktop"]["fullscreen"], True)
        expect("leaving full screen takes the chosen window size", ds["screen"], [1600, 900])
        expect("full screen off stored", prefs_of(prefs).get("Display_Fullscreen"), 0)

        end, _ = run(BIN, d, "windowed", [], 0.2, prefs, DT)
        expect("a run without --size opens at the stored size", end["desktop"]["screen"], [1600, 900])

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
