#!/usr/bin/env python3
"""The saved progress moved and reset, along the player's path from the start-up scene "Init": the
command line writes it to a file; in the settings list "Reset progress" asks first and resets on
the second press, keeping the old store beside it and the player's settings in it, and the game
starts over with no gold; "Import progress" reads the file beside the store back, the store it
replaces kept aside too, and the gold is there again; a file that is no saved progress is refused
by the command line with the store untouched."""
import glob
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

from playthrough import prefs_of, run, seed

BIN = sys.argv[1]
DT = 1 / 60
ROWS = "/Canvas/Settings/Controls/List/Rows"
X, Y = 1053, 283


def to_the_end(t):
    """Opens the settings and drags the list to its last rows."""
    rise = 400
    return ([{"t": t, "do": "click", "path": "/Canvas/TopBar/SettingButton"},
             {"t": t + 0.2, "do": "press", "x": X, "y": Y}] +
            [{"t": t + 0.25 + 0.05 * i, "do": "move", "x": X, "y": Y + rise * (i + 1) // 8} for i in range(8)] +
            [{"t": t + 1.05, "do": "release", "x": X, "y": Y + rise}])


def cli(prefs, *args):
    log = os.path.join(os.path.dirname(prefs), "cli.log")
    return subprocess.run([BIN, "--prefs", prefs, "--log", log] + list(args), capture_output=True, text=True, timeout=60)


def gold_of(path):
    db = sqlite3.connect(path)
    try:
        row = db.execute("SELECT value FROM prefs WHERE key = 'PlayerGold'").fetchone()
        return row[0] if row else None
    finally:
        db.close()


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "p.sqlite3")
        run(BIN, d, "fresh", [], 0.2, prefs, DT)
        seed(prefs, "PlayerGold", "int", 1800)
        seed(prefs, "Desktop_LookSensitivity", "float", 2.0)
        exported = os.path.join(d, "progress.json")  # where the settings rows read it: beside the store
        r = cli(prefs, "--export-progress", exported)
        expect("export exit code", (r.returncode, r.stderr), (0, ""))
        expect("export says where", exported in r.stdout, True)

        steps = to_the_end(1.5) + [
            {"t": 2.8, "do": "click", "path": ROWS + "/ResetProgress"},
            {"t": 2.9, "do": "state_out", "file": os.path.join(d, "asked.json")},
            {"t": 3.0, "do": "click", "path": ROWS + "/ResetProgress"}]
        end, _ = run(BIN, d, "reset", steps, 6.5, prefs, DT, extra=["--size", "1280x720"])
        with open(os.path.join(d, "asked.json")) as f:
            asked = json.load(f)
        progress = asked["menu"]["settingsPanel"]["rows"]["progress"]
        expect("the first press asks", (progress["armed"], progress["reset"]), (True, "Press again to reset"))
        expect("the first press resets nothing", asked["menu"]["topBar"]["gold"], "1800")
        kept = prefs_of(prefs)
        expect("reset: the gold is gone", "PlayerGold" in kept and kept["PlayerGold"] != 0, False)
        expect("reset: the settings stay", kept.get("Desktop_LookSensitivity"), 2.0)
        expect("reset: the game starts over in the menu", end.get("scene"), "Level")
        expect("reset: the top bar shows no gold", end["menu"]["topBar"]["gold"], "0")
        asides = glob.glob(prefs + ".reset-*")
        expect("reset: one copy kept beside the store", len(asides), 1)
        if asides:
            expect("the copy holds the old gold", gold_of(asides[0]), 1800)

        steps = to_the_end(1.5) + [{"t": 2.8, "do": "click", "path": ROWS + "/ImportProgress"}]
        end, _ = run(BIN, d, "import", steps, 6.5, prefs, DT, extra=["--size", "1280x720"])
        expect("import: the gold is back", gold_of(prefs), 1800)
        expect("import: the top bar shows it", end["menu"]["topBar"]["gold"], "1800")
        expect("import: the store before kept aside", len(glob.glob(prefs + ".before-import-*")), 1)

        bad = os.path.join(d, "bad.json")
        with open(bad, "w") as f:
            f.write('{"app": "farshot", "format": 1, "entries": [{"key": "PlayerGold", "kind": "int", "value": "lots"}]}')
        r = cli(prefs, "--import-progress", bad)
        expect("a bad file: exit code 1", r.returncode, 1)
        expect("a bad file: one line saying why", len(r.stderr.strip().splitlines()), 1)
        expect("a bad file: the store untouched", gold_of(prefs), 1800)
        expect("a bad file: no copy kept", len(glob.glob(prefs + ".before-import-*")), 1)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
