"""Shared helpers for the end-to-end tests that play the shipped game from start-up: run the
binary headless on a script, read and seed the preferences store as the game keeps it."""
import json
import os
import sqlite3
import subprocess


def run(binary, d, name, steps, seconds, prefs, dt, seed=1, timeout=240, extra=()):
    """Plays `steps` for `seconds` of fixed-dt frames; (state, stderr). Raises on a non-zero exit,
    on a scripted step the game refused and on any visit to a match-test scene."""
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([binary, "--headless", "--frames", str(round(seconds / dt)), "--fixed-dt", str(dt),
                        "--seed", str(seed), "--prefs", prefs, "--script", script, "--state-out", state] + list(extra),
                       capture_output=True, text=True, timeout=timeout)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    for line in r.stderr.splitlines():
        if name + ".json: step " in line:
            raise RuntimeError(f"{name}: a scripted step failed: {line}")
        if "MatchTest" in line:
            raise RuntimeError(f"{name}: the menu reached a test scene: {line}")
    with open(state) as f:
        return json.load(f), r.stderr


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
