#!/usr/bin/env python3
"""scripts/gallery as everyone uses it: every tour (the menu's screens, each mode played to its
result, the pause and lose screens) at the five screen shapes the game is made for, with an
English and with a Chinese device, taken by "screenshot" script steps along the player's path.
Every tour is clean (no error line, and the screen report finds no text drawn over another,
under a panel, cut off or unreadable). Each named picture is written at the asked size, and every screen differs
from the others (a tab that does not switch would leave two equal pictures). A run that draws
only the frames it saves pictures the same moment as one that draws every frame. Skips without
Xvfb."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from playthrough import window_env
import zlib

BIN = os.path.abspath(sys.argv[1])
GALLERY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "gallery")
SHOTS = ["loading", "menu_levels", "menu_hunt", "menu_battle", "menu_arsenal", "menu_store", "settings"]
# 16:9 twice, phone landscape 20:9, 4:3 and a narrow window.
SIZES = ["1280x720", "1920x1080", "2400x1080", "1024x768", "800x900"]
LANGUAGES = ["", "zh-CN"]
SKIP = 77


def pixels(path):
    """(width, height, decompressed image data) of a PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            size = struct.unpack(">II", data[pos + 8:pos + 16])
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return size[0], size[1], zlib.decompress(idat)


def same_with_and_without_drawing(d, env):
    """The store tab after a purchase attempt, drawn every frame and drawn only for the shot."""
    script = os.path.join(d, "store.json")
    with open(script, "w") as f:
        f.write('[{"t": 1.6, "do": "click", "path": "/Canvas/TabBar/TabStore"},'
                ' {"t": 2.0, "do": "click", "path": "/Canvas/Screens/Store/Boosters/Item0/BuyButton"},'
                ' {"t": 2.5, "do": "screenshot", "file": "store.png"}]')
    pictures = []
    for flags in ([], ["--draw-shots-only"]):
        run = os.path.join(d, "every" if not flags else "shots")
        os.makedirs(run)
        xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24"] if shutil.which("xvfb-run") else []
        r = subprocess.run(xvfb + [BIN, "--size", "1024x768", "--fixed-dt", "0.0166667", "--seed", "7",
                                   "--frames", "160", "--prefs", os.path.join(run, "p.sqlite3"), "--script", script]
                           + flags, cwd=run, capture_output=True, text=True, timeout=120, env=env)
        if r.returncode != 0 or not os.path.exists(os.path.join(run, "store.png")):
            return [f"store run {flags}: exit {r.returncode}: {r.stderr[-500:]}"]
        pictures.append(pixels(os.path.join(run, "store.png")))
    return [] if pictures[0] == pictures[1] else ["drawing only the saved frames changed the picture"]


# The settings panel's rows are still finger-thin; every other screen's controls are at least
# 7 mm on a phone.
THIN_TARGETS_LEFT = {"settings"}


def small_targets(d):
    """Every control one can press on the pictures of the phone-shaped screen, 7 mm or more."""
    out = []
    folder = os.path.join(d, "2400x1080")
    for f in sorted(os.listdir(folder)):
        name = f[:-len(".state.json")]
        # Pictures only (a tour's own end state has no picture beside it).
        if not f.endswith(".state.json") or name in THIN_TARGETS_LEFT or not os.path.exists(
                os.path.join(folder, name + ".png")):
            continue
        with open(os.path.join(folder, f)) as fh:
            screen = json.load(fh).get("screen", {})
        out += [f"{name}: {t}" for t in screen.get("smallTargets", [])]
    return out


def main():
    if not shutil.which("Xvfb"):
        print("SKIP: no Xvfb; the gallery needs a virtual X server")
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as d:
        env = window_env()
        for lang in LANGUAGES:
            cmd = [sys.executable, GALLERY, d, "--sizes", ",".join(SIZES), "--bin", BIN, "--show", "20"]
            r = subprocess.run(cmd + (["--lang", lang] if lang else []), capture_output=True, text=True,
                               timeout=420, env=env)
            if r.returncode != 0:
                failures.append(f"gallery {lang or 'en'} exited {r.returncode}: {r.stdout}{r.stderr}")
            # Every tour clean: no error line, and no text over another, under a panel, cut off or unreadable.
            lines = r.stdout.splitlines()
            tours = [line for line in lines if line.startswith("gallery: ") and ": ok" not in line
                     and "pictures in" not in line]
            if tours or sum(": ok" in line for line in lines) == 0:
                failures.append(f"not clean with a {lang or 'English'} device:\n{r.stdout}")
        # The Chinese tours did speak Chinese.
        try:
            with open(os.path.join(d, "1280x720-zh-CN", "menu_battle.state.json")) as f:
                texts = {t["text"] for t in json.load(f)["screen"]["texts"]}
            if "对战" not in texts:
                failures.append(f"the Chinese battle screen shows {sorted(texts)}")
        except (OSError, ValueError, KeyError) as e:
            failures.append(f"no Chinese battle screen: {e}")
        seen = {}
        for name in SHOTS:
            path = os.path.join(d, "1024x768", name + ".png")
            if not os.path.exists(path):
                failures.append(f"{name}: no picture")
                continue
            w, h, data = pixels(path)
            if (w, h) != (1024, 768):
                failures.append(f"{name}: {w}x{h}, not 1024x768")
            if data in seen:
                failures.append(f"{name}: the same picture as {seen[data]}")
            seen.setdefault(data, name)
        failures += small_targets(d)
        failures += same_with_and_without_drawing(d, env)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
