"""Shared helpers for the end-to-end tests that play the shipped game from start-up: run the
binary headless or in a window on a script, read its pictures, and read and seed the preferences
store as the game keeps it."""
import json
import os
import sqlite3
import struct
import subprocess
import zlib


def run(binary, d, name, steps, seconds, prefs, dt, seed=1, timeout=240, extra=(), errors_fail=False):
    """Plays `steps` for `seconds` of fixed-dt frames; (state, stderr). Raises on a non-zero exit,
    on a scripted step the game refused, on any visit to a match-test scene, and with `errors_fail`
    on any line that speaks of an error."""
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    # The log goes beside the script, not into the home of whoever runs the tests.
    log = [] if "--log" in extra else ["--log", os.path.join(d, name + ".log")]
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([binary, "--headless", "--frames", str(round(seconds / dt)), "--fixed-dt", str(dt),
                        "--seed", str(seed), "--prefs", prefs, "--script", script, "--state-out", state] + log + list(extra),
                       capture_output=True, text=True, timeout=timeout)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    for line in r.stderr.splitlines():
        if name + ".json: step " in line:
            raise RuntimeError(f"{name}: a scripted step failed: {line}")
        if "MatchTest" in line:
            raise RuntimeError(f"{name}: the menu reached a test scene: {line}")
        if errors_fail and "error" in line:
            raise RuntimeError(f"{name}: logged {line}")
    with open(state) as f:
        return json.load(f), r.stderr


def window_env(**extra):
    """The environment of a game window under a virtual X server: Mesa's software renderer, and no
    leak check at exit, since closing a GL context makes Mesa drop a few allocations on the floor
    (our own leaks are caught by the unit tests and the headless runs)."""
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", **extra)
    asan = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
    return env


def window_run(binary, d, name, steps, frames, dt, size=(1280, 720), seed=1, prefs=None, screenshot=True,
               extra=(), env=None, timeout=240, every_frame=False):
    """Plays `steps` for `frames` frames of `dt` in a window on a virtual X server of its own;
    (rows, state, stderr) with the last frame's pixels (None without `screenshot`) and the
    --state-out snapshot. Only the frames saved as pictures are drawn unless `every_frame`: the
    software renderer's frames are most of a window run's cost, and the pictures are the same.
    Raises when the run fails or its picture is missing."""
    w, h = size
    base = os.path.join(d, name)
    with open(base + ".script.json", "w") as f:
        json.dump(list(steps), f)
    cmd = ["xvfb-run", "-a", "-s", f"-screen 0 {w}x{h}x24", os.path.abspath(binary), "--frames", str(frames),
           "--fixed-dt", f"{dt:.7f}", "--size", f"{w}x{h}", "--seed", str(seed),
           "--prefs", prefs or base + ".sqlite3", "--script", base + ".script.json",
           "--state-out", base + ".state.json"] + (["--screenshot", base + ".png"] if screenshot else []) + \
        ([] if every_frame else ["--draw-shots-only"]) + ([] if "--log" in extra else ["--log", base + ".log"]) + \
        list(extra)
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env or window_env(), cwd=d)
    if r.returncode != 0 or (screenshot and not os.path.exists(base + ".png")):
        raise RuntimeError(f"{name}: window run exited {r.returncode}: {r.stderr[-600:]}")
    with open(base + ".state.json") as f:
        state = json.load(f)
    return (read_png(base + ".png")[2] if screenshot else None), state, r.stderr


def logged_errors(stderr):
    """The lines of a run's log that report an error."""
    return [line for line in stderr.splitlines() if line.startswith("error")]


def read_png(path):
    """(width, height, rows) with rows top-down as lists of (r, g, b) tuples; 8-bit RGB/RGBA only."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color_type, _, _, interlace = header
    if depth != 8 or color_type not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {color_type}, interlace {interlace}")
    bpp = 3 if color_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def prefs_of(path):
    """key -> value of a store; empty when the game never wrote one."""
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect(path)
    try:
        return {k: v for k, v in db.execute("SELECT key, value FROM prefs")}
    finally:
        db.close()


def seed(path, key, kind, value):
    """Writes one value into the store as the game stores it."""
    db = sqlite3.connect(path)
    try:
        db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                   "CHECK (kind IN ('int','float','text')), value NOT NULL)")
        db.execute("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", (key, kind, value))
        db.commit()
    finally:
        db.close()
