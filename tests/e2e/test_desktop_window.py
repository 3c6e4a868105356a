#!/usr/bin/env python3
"""Real X input in a real window under a virtual X server, from the start-up scene "Init" with a
fresh store (menu clicks by the script, then the player's own devices through xdotool): the right
button held raises the scope and captures the pointer, mouse motion turns the view, the wheel
zooms, the left button fires and hits the target at 100 m, Esc pauses and Esc again continues.
Without Xvfb or xdotool the test cannot run here and says so (exit 77)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from playthrough import window_env

BIN = os.path.abspath(sys.argv[1])
DT = 1 / 30
W, H = 960, 540
LIST = "/Canvas/Screens/GameLevelList"
TARGET = "/RangeTarget/Target"


def start_xvfb():
    """A virtual X server on a free display; (process, ":N")."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{W}x{H}x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as f:
        while not number.endswith(b"\n"):
            c = f.read(1)
            if not c:
                break
            number += c
    if not number.strip():
        xvfb.kill()
        return None, None
    return xvfb, ":" + number.decode().strip()


def main():
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("skip: needs Xvfb and xdotool")
        return 77
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    xvfb, display = start_xvfb()
    if not xvfb:
        print("skip: Xvfb did not start")
        return 77
    game = None
    try:
        with tempfile.TemporaryDirectory() as d:
            live = os.path.join(d, "live.json")
            # The script only walks the menu and turns the view to the target; the rest is the
            # player's. A snapshot every 0.2 s of game time tells this test where the game is.
            steps = [{"t": 1.5, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                     {"t": 1.8, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
                     {"t": 2.0, "do": "click", "path": LIST + "/Info/PlayButton"},
                     {"t": 3.2, "do": "click", "path": "/GameHUD/Objective/Play"},
                     {"t": 3.4, "do": "look_at", "path": TARGET}]
            steps += [{"t": round(0.2 * i, 3), "do": "state_out", "file": live} for i in range(1, 1500)]
            with open(os.path.join(d, "script.json"), "w") as f:
                json.dump(steps, f)
            env = window_env(DISPLAY=display)
            env.pop("WAYLAND_DISPLAY", None)
            game = subprocess.Popen([BIN, "--frames", "9000", "--fixed-dt", f"{DT:.7f}", "--size", f"{W}x{H}",
                                     "--seed", "1", "--prefs", os.path.join(d, "p.sqlite3"),
                                     "--script", os.path.join(d, "script.json"), "--log", os.path.join(d, "game.log"),
                                     "--state-out", os.path.join(d, "end.json")],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, cwd=d)

            def state():
                try:
                    with open(live) as f:
                        return json.load(f)
                except (OSError, ValueError):
                    return None

            def wait(what, ok, seconds=120):
                deadline = time.monotonic() + seconds
                while time.monotonic() < deadline:
                    if game.poll() is not None:
                        raise RuntimeError(f"the game ended waiting for {what}: {game.stderr.read()[-600:]}")
                    s = state()
                    if s and ok(s):
                        return s
                    time.sleep(0.1)
                raise RuntimeError(f"timed out waiting for {what}")

            def xdo(*args):
                subprocess.run(["xdotool"] + [str(a) for a in args], env=env, check=True, timeout=30)

            wait("the level", lambda s: s.get("unscaledTime", 0) > 3.6 and s.get("scene") == "Scene01")
            window = subprocess.run(["xdotool", "search", "--name", "Farshot"], env=env, capture_output=True,
                                    text=True, timeout=30).stdout.split()
            if not window:
                raise RuntimeError("no game window on the display")
            window = window[0]
            xdo("windowfocus", "--sync", window)
            xdo("mousemove", "--window", window, W // 2, H // 2)
            before = state()["shooter"]["view"]["yaw"]

            xdo("mousedown", 3)
            aimed = wait("the scope up", lambda s: s["shooter"]["status"] == "Aim" and s["desktop"]["captured"])
            # A turn away and the same turn back: the view is on the target again.
            xdo("mousemove_relative", "--", 40, 0)
            turned = wait("the view turned", lambda s: abs(s["shooter"]["view"]["yaw"] - aimed["shooter"]["view"]["yaw"]) > 0.05)
            xdo("mousemove_relative", "--", -40, 0)
            wait("the view back", lambda s: abs(s["shooter"]["view"]["yaw"] - aimed["shooter"]["view"]["yaw"]) < 0.01)
            xdo("click", 4)  # the wheel away from the player
            zoomed = wait("the wheel zoomed", lambda s: s["shooter"]["fov"] < aimed["shooter"]["fov"] - 0.01)
            xdo("click", 1)
            shot = wait("the shot", lambda s: s["match"]["shots"] >= 1)
            hit = wait("the score", lambda s: s["match"]["score"] > 0, 30)
            xdo("mouseup", 3)
            wait("the scope down", lambda s: not s["desktop"]["captured"])

            xdo("key", "Escape")
            paused = wait("the pause", lambda s: s["desktop"]["paused"])
            xdo("key", "Escape")
            wait("playing on", lambda s: not s["desktop"]["paused"] and s["timeScale"] == 1)

            expect("the right button captured the pointer", aimed["window"]["relativeMouse"], True)
            expect("the mouse turned the view", turned["desktop"]["lastTurn"][0] != 0, True)
            expect("one left click, one shot", shot["desktop"]["shots"], 1)
            expect("the hit scored", hit["match"]["score"] > 0, True)
            expect("Esc paused the level", (paused["timeScale"], paused["desktop"]["escapePauses"]), (0, 1))
            print(f"turned from yaw {before:.2f}; fov {aimed['shooter']['fov']:.2f} -> {zoomed['shooter']['fov']:.2f}; "
                  f"score {hit['match']['score']}")
    finally:
        if game and game.poll() is None:
            game.terminate()
            try:
                game.wait(timeout=30)
            except subprocess.TimeoutExpired:
                game.kill()
        xvfb.terminate()
        xvfb.wait(timeout=30)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
