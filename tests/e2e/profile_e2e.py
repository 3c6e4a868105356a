"""Shared helpers for the profile end-to-end tests: run the binary, read and seed the store."""
import datetime
import json
import os
import re
import sqlite3
import subprocess

FMT = "%m/%d/%Y %H:%M:%S"
INVARIANT = re.compile(r"^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d$")


def text(t):
    return t.strftime(FMT)


def parse(s):
    return datetime.datetime.strptime(s, FMT)


class Runner:
    def __init__(self, binary, folder):
        self.binary = binary
        self.folder = folder
        self.count = 0

    def run(self, prefs, now=None, frames=300, script=None, fixed_dt=True, extra=()):
        """Runs the game headless; returns (state dict or None, stderr, return code)."""
        self.count += 1
        state = os.path.join(self.folder, f"state{self.count}.json")
        args = [self.binary, "--headless", "--frames", str(frames), "--prefs", prefs, "--state-out", state]
        if fixed_dt:
            args += ["--fixed-dt", "0.0166667"]
        if now is not None:
            args += ["--now", text(now)]
        if script is not None:
            path = os.path.join(self.folder, f"script{self.count}.json")
            with open(path, "w") as f:
                json.dump(script, f)
            args += ["--script", path]
        args += list(extra)
        r = subprocess.run(args, capture_output=True, text=True, timeout=120)
        s = json.load(open(state)) if os.path.exists(state) else None
        return s, r.stderr, r.returncode


def read_prefs(path):
    """key -> (kind, value)."""
    con = sqlite3.connect(path)
    try:
        return {k: (kind, v) for k, kind, v in con.execute("SELECT key, kind, value FROM prefs")}
    finally:
        con.close()


def seed(path, values):
    """Writes values (int -> 'int', str -> 'text') into a store the game has created."""
    con = sqlite3.connect(path)
    try:
        for key, value in values.items():
            kind = "int" if isinstance(value, int) else "text"
            con.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?, ?, ?)", (key, kind, value))
        con.commit()
    finally:
        con.close()


def near(stored_text, expected, seconds=5):
    """A stored date-time at `expected` or a few seconds later (the clock runs while the game does)."""
    if not isinstance(stored_text, str) or not INVARIANT.match(stored_text):
        return False
    d = (parse(stored_text) - expected).total_seconds()
    return 0 <= d <= seconds


PROFILE_KEYS = [
    "PlayerEnergy", "PlayerGold", "PlayerExp", "PlayerDiamond", "PlayerWinCount", "Player_VideoGetGold",
    "Player_VideoGetDiamond", "Player_VideoGetEnergy", "Player_VideoGetMoves", "Player_VideoGetSpinWheel",
    "Player_SpinWheelCount", "Player_CompletedLevelCount", "Player_CompletedNewLevelCount", "Player_GetStarCount",
    "BuyDailyDiamondGoods",
]
