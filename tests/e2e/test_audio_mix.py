#!/usr/bin/env python3
"""Sound you can hear: the game played from the start-up scene "Init" in a window under a
virtual X server, with SDL's disk audio driver recording the mixed output stream to a file.
With music off, the menu is silent until a button is clicked and the click sounds; in the
level the shot's report sounds; with sound off too, the same play leaves the stream silent.
With music on, the menu's music sounds before anything is clicked and the level changes it
to the game music. The --state-out sections "audio" (voices started, with where each
began in the output stream) and "sound" (switches, music) are checked with it.
Skips (77) without xvfb-run or when the mixer cannot open the disk driver."""
import array
import json
import os
import shutil
import subprocess
import sys
import tempfile

from playthrough import seed, window_env

BIN = sys.argv[1]
SKIP = 77
RATE, CHANNELS = 44100, 2  # the mixer's output: 16-bit stereo at 44.1 kHz
LIST = "/Canvas/Screens/GameLevelList"
PLAY_LEVEL = [{"t": 2.5, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
              {"t": 3.0, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
              {"t": 3.3, "do": "click", "path": LIST + "/Info/PlayButton"},
              {"t": 4.6, "do": "click", "path": "/GameHUD/Objective/Play"}]
SHOT = [{"t": 4.8, "do": "look_at", "path": "/RangeTarget/Target"},
        {"t": 5.0, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Buttons/Aim"},
        {"t": 7.0, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]


class Skip(Exception):
    pass


def play(d, name, steps, seconds, music_off, sound_off):
    """Plays in real time; returns (state, samples of the recorded stream)."""
    prefs = os.path.join(d, name + ".sqlite3")
    seed(prefs, "AudionSetting_MusiceOff", "text", "True" if music_off else "False")
    seed(prefs, "AudionSetting_SoundOff", "text", "True" if sound_off else "False")
    script, state, raw = (os.path.join(d, name + ext) for ext in (".json", ".state.json", ".raw"))
    with open(script, "w") as f:
        json.dump(steps, f)
    env = window_env(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    cmd = [shutil.which("xvfb-run"), "-a", "-s", "-screen 0 640x360x24", BIN, "--size", "640x360",
           "--frames", str(int(seconds * 60)), "--seed", "1", "--prefs", prefs, "--script", script,
           "--state-out", state, "--draw-shots-only"]
    # The window is there for the sound device; drawing its frames only cost time (under the
    # sanitizers on a loaded machine, enough to miss the test's deadline), so none is drawn.
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=240, env=env)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr[-800:]}")
    with open(state) as f:
        s = json.load(f)
    if s["audio"]["backend"] != "sdl_mixer" or "muted" in r.stderr or not os.path.exists(raw):
        raise Skip(f"no audio device could be opened on the disk driver: {r.stderr[-400:]}")
    samples = array.array("h")
    with open(raw, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return s, samples


def peak(samples, start, end):
    """The loudest sample between two times on the stream's clock (seconds)."""
    a = max(0, int(start * RATE) * CHANNELS)
    b = min(len(samples), int(end * RATE) * CHANNELS)
    return max((abs(x) for x in samples[a:b]), default=0)


def first(s, clip):
    return next((e["at"] for e in s["audio"]["recent"] if e["clip"] == clip), None)


def main():
    if not shutil.which("xvfb-run"):
        print("SKIP: no xvfb-run; the mix is recorded from a window run")
        return SKIP
    failures = []

    def check(what, ok, detail=""):
        if not ok:
            failures.append(f"{what} {detail}")

    try:
        with tempfile.TemporaryDirectory() as d:
            # Effects only: silence until the first click, the click, the shot.
            s, pcm = play(d, "effects", PLAY_LEVEL + SHOT, 9.0, music_off=True, sound_off=False)
            started = s["audio"]["started"]
            for clip in ("Sound/Click", "Sound/Reload", "Sound/Breath", "Sound/Fire", "Sound/WoodHit", "Sound/AmbientRange"):
                check(f"effects: {clip} started", started.get(clip, 0) >= 1, str(started))
            check("effects: no music", not any(c.startswith("Music/") for c in started), str(started))
            click, fire = first(s, "Sound/Click"), first(s, "Sound/Fire")
            print("effects:", len(pcm) / CHANNELS / RATE, "s recorded; click at", click, "fire at", fire)
            if click is not None and fire is not None:
                check("effects: the menu is silent before the first click", peak(pcm, 0, click) == 0,
                      f"peak {peak(pcm, 0, click)}")
                check("effects: the click sounds", peak(pcm, click, click + 0.4) > 1000,
                      f"peak {peak(pcm, click, click + 0.4)}")
                before, after = peak(pcm, fire - 0.5, fire), peak(pcm, fire, fire + 0.5)
                check("effects: the shot sounds louder than the breath before it", after > 4000 and after > before,
                      f"peak before {before}, after {after}")
            check("effects: no music with the switch off", s["sound"]["music"] == {"clip": None, "playing": False},
                  str(s["sound"]))

            # Sound off as well: the same play records nothing but silence.
            s, pcm = play(d, "silent", PLAY_LEVEL + SHOT, 9.0, music_off=True, sound_off=True)
            check("silent: no voice started", s["audio"]["started"] == {}, str(s["audio"]["started"]))
            check("silent: the stream is silent", peak(pcm, 0, len(pcm) / CHANNELS / RATE) == 0)
            check("silent: the shot was fired", s["match"]["shots"] == 1, str(s["match"]))

            # Music on: the menu's music sounds before any click; the level plays the game music.
            s, pcm = play(d, "music", PLAY_LEVEL, 5.5, music_off=False, sound_off=True)
            menu, game = first(s, "Music/Menu"), first(s, "Music/Game")
            print("music: menu music at", menu, "game music at", game)
            check("music: both pieces started", menu is not None and game is not None, str(s["audio"]))
            if menu is not None:
                check("music: the menu music sounds", peak(pcm, menu + 0.1, menu + 1.0) > 1000,
                      f"peak {peak(pcm, menu + 0.1, menu + 1.0)}")
            check("music: the level plays the game music", s["sound"]["music"] == {"clip": "Music/Game", "playing": True},
                  str(s["sound"]))
    except Skip as e:
        print("SKIP:", e)
        return SKIP
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
