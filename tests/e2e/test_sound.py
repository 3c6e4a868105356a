#!/usr/bin/env python3
"""What sounds, as the "sound" and "audio" sections of --state-out report it, played headless
from the start-up scene "Init" with a fresh store: the menu's music from the start and a
click for every menu button; the settings' music switch stops the music and starts it again
from the top, and is stored as "True"/"False" when the game quits; with the sound switch off
the buttons are silent; the level plays the game music, the shot its reload, report and
ring; the complete and lose screens their jingles."""
import json
import os
import subprocess
import sys
import tempfile

from playthrough import prefs_of, seed

BIN = sys.argv[1]
DT = 1 / 60
LIST = "/Canvas/Screens/GameLevelList"
SETTINGS = "/Canvas/Settings"
OPEN_SETTINGS = [{"t": 1.5, "do": "click", "path": "/Canvas/TopBar/SettingButton"}]
TO_LEVEL = [{"t": 2.5, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
            {"t": 2.8, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
            {"t": 3.0, "do": "click", "path": LIST + "/Info/PlayButton"},
            {"t": 4.2, "do": "click", "path": "/GameHUD/Objective/Play"}]


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        count = [0]

        def run(steps, seconds, seeded=()):
            count[0] += 1
            prefs, script, state = (os.path.join(d, f"{count[0]}{ext}") for ext in (".sqlite3", ".json", ".out"))
            for key, kind, value in seeded:
                seed(prefs, key, kind, value)
            with open(script, "w") as f:
                json.dump(steps, f)
            r = subprocess.run([BIN, "--headless", "--frames", str(round(seconds / DT)), "--fixed-dt", str(DT),
                                "--seed", "1", "--prefs", prefs, "--script", script, "--state-out", state],
                               capture_output=True, text=True, timeout=120)
            if r.returncode != 0:
                raise RuntimeError(f"run {count[0]} exited {r.returncode}: {r.stderr[-800:]}")
            refused = [line for line in r.stderr.splitlines() if ": step " in line or "Not Found Audion" in line]
            if refused:
                failures.append(f"run {count[0]}: {refused}")
            with open(state) as f:
                return json.load(f), prefs

        def stored(prefs, key):
            return prefs_of(prefs).get(key)

        # The menu: its music from the start, a click for each button pressed.
        s, prefs = run(OPEN_SETTINGS + [{"t": 1.8, "do": "click", "path": SETTINGS + "/CloseButton"}], 2.2)
        expect("menu music", s["sound"]["music"], {"clip": "Music/Menu", "playing": True})
        expect("menu clicks", s["audio"]["started"].get("Sound/Click"), 2)
        expect("switches stored at quit", (stored(prefs, "AudionSetting_MusiceOff"),
                                           stored(prefs, "AudionSetting_SoundOff")), ("False", "False"))

        # The music switch: off stops the music, on starts the same piece again.
        off = OPEN_SETTINGS + [{"t": 1.8, "do": "click", "path": SETTINGS + "/Music"}]
        s, prefs = run(off, 2.2)
        expect("music off", (s["sound"]["musiceOff"], s["sound"]["music"]), (True, {"clip": "Music/Menu", "playing": False}))
        expect("music off stored", stored(prefs, "AudionSetting_MusiceOff"), "True")
        s, _ = run(off + [{"t": 2.0, "do": "click", "path": SETTINGS + "/Music"}], 2.2)
        expect("music on again", s["sound"]["music"], {"clip": "Music/Menu", "playing": True})
        expect("music restarted", s["audio"]["started"].get("Music/Menu"), 2)
        # Off in the menu stays off in the level.
        s, _ = run(off + [{"t": 2.0, "do": "click", "path": SETTINGS + "/CloseButton"}] + TO_LEVEL, 4.6)
        expect("music off in the level", (s.get("scene"), s["sound"]["music"]["playing"]), ("Scene01", False))
        expect("no game music with music off", s["audio"]["started"].get("Music/Game"), None)

        # The sound switch: the buttons after it are silent.
        mute = OPEN_SETTINGS + [{"t": 1.8, "do": "click", "path": SETTINGS + "/Sound"},
                                {"t": 2.0, "do": "click", "path": SETTINGS + "/CloseButton"},
                                {"t": 2.2, "do": "click", "path": "/Canvas/TabBar/TabLevels"}]
        s, prefs = run(mute, 2.5)
        expect("sound off: one click before it", (s["sound"]["soundOff"], s["audio"]["started"].get("Sound/Click")),
               (True, 1))
        expect("sound off stored", stored(prefs, "AudionSetting_SoundOff"), "True")

        # The level: the game music; a shot's reload, report and ring.
        shot = [{"t": 4.4, "do": "look_at", "path": "/RangeTarget/Target"},
                {"t": 4.5, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Buttons/Aim"},
                {"t": 6.2, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]
        s, _ = run(TO_LEVEL + shot, 8.0)
        expect("level music", s["sound"]["music"], {"clip": "Music/Game", "playing": True})
        started = s["audio"]["started"]
        expect("shot sounds", [started.get(c) for c in ("Sound/Fire", "Sound/WoodHit", "Sound/AmbientRange")], [1, 1, 1])
        # The rig raises the scope again after the shot: a second reload and breath by now.
        expect("aiming sounds", [started.get(c, 0) >= 1 for c in ("Sound/Reload", "Sound/Breath")], [True, True])
        expect("the shot scored", s["match"]["shots"], 1)

        # The heaviest rifle, bought and equipped, has its own report and bolt.
        s, _ = run(TO_LEVEL + shot, 8.0, [("UnlockRifle04", "int", 1), ("PlayerChooseGunID", "int", 3)])
        started = s["audio"]["started"]
        expect("Rifle04's sounds: its report, its bolt, not the first rifle's",
               (started.get("Sound/Fire04"), started.get("Sound/Bolt04", 0) >= 1, started.get("Sound/Fire")), (1, True, None))

        # The level's own buttons click too: the objective's Play, pause and continue.
        s, _ = run(TO_LEVEL, 4.6)
        base = s["audio"]["started"].get("Sound/Click", 0)
        s, _ = run(TO_LEVEL + [{"t": 4.4, "do": "click", "path": "/GameHUD/HUD/Pause"},
                               {"t": 4.6, "do": "click", "path": "/GameHUD/Pause/Continue"}], 5.0)
        expect("level clicks", (base, s["audio"]["started"].get("Sound/Click", 0) - base), (4, 2))

        # The result screens' jingles.
        wins = TO_LEVEL + [{"t": 4.4 + 0.2 * i, "do": "book_shot", "ring": 10} for i in range(3)]
        s, _ = run(wins, 6.5)
        expect("won: panel", s["hud"]["panel"], "complete")
        expect("won: the completion jingle", s["audio"]["started"].get("Sound/Complete"), 1)
        expect("won: no loss jingle", s["audio"]["started"].get("Sound/Lose"), None)
        misses = TO_LEVEL + [{"t": 4.4 + 0.2 * i, "do": "book_shot", "ring": 0} for i in range(5)]
        s, _ = run(misses, 6.5)
        expect("lost: panel", s["hud"]["panel"], "lose")
        expect("lost: the loss jingle", s["audio"]["started"].get("Sound/Lose"), 1)
        expect("lost: no completion jingle", s["audio"]["started"].get("Sound/Complete"), None)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
