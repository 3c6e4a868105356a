#!/usr/bin/env python3
"""Start-up and the loading scene, the profile setters and the booster and item keys, through
the real binary: scene reached, time scale, --state-out and the preferences database."""
import datetime
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from profile_e2e import Runner, near, read_prefs  # noqa: E402

BIN = sys.argv[1]
T0 = datetime.datetime(2025, 6, 1, 12, 0, 0)


def analytics(folder):
    path = os.path.join(folder, "analytics.jsonl")
    if not os.path.exists(path):
        return []
    return [json.loads(line) for line in open(path) if line.strip()]


def main():
    failures = []

    def check(cond, what):
        if not cond:
            failures.append(what)

    with tempfile.TemporaryDirectory() as d:
        g = Runner(BIN, d)

        # A fresh store in real time (no --fixed-dt): start-up reaches the menu scene, writes
        # both dates and no profile key (a first run is not a new day). The menu's settings
        # panel makes Button the scheme on every visit, and the audio switches are stored at quit.
        prefs = os.path.join(d, "fresh.sqlite3")
        s, err, rc = g.run(prefs, frames=300, fixed_dt=False)
        check(rc == 0 and s is not None and s["scene"] == "Level", f"real time: rc {rc}, scene {s and s['scene']}")
        db = read_prefs(prefs)
        check(set(db) == {"LastOpenAppTime", "LastGetEnergyTime", "GameOperatingType", "AudionSetting_MusiceOff",
                          "AudionSetting_SoundOff"}, f"real time: keys {sorted(db)}")
        # The advertising layer logs its own "_Inter_" events beside the game's.
        events = [e for e in analytics(d) if "_Inter_" not in e["event"]]
        check([e["event"] for e in events] == ["Game_Start"], f"real time: analytics {events}")
        check(events and events[0]["param"] == "Count" and events[0]["value"] == 1, f"real time: event {events}")
        check(s and s["settings"].get("gameOperatingType") == "Button", f"settings {s and s['settings']}")

        # Paused at start-up and again before a later trip through the loading scene: it resets the
        # clock's scale to 1 and still arrives.
        prefs = os.path.join(d, "paused.sqlite3")
        script = [{"t": 0, "do": "time_scale", "value": 0},
                  {"t": 2.0, "do": "time_scale", "value": 0},
                  {"t": 2.0, "do": "load_via_loading", "scene": "Level"}]
        s, err, rc = g.run(prefs, now=T0, frames=120, script=script)
        check(s and s["scene"] == "Load", f"paused: scene at 2 s {s and s['scene']}")
        s, err, rc = g.run(prefs, now=T0, frames=300, script=script)
        check(rc == 0 and s and s["scene"] == "Level", f"paused: rc {rc} scene {s and s['scene']}: {err}")
        check(s and s["timeScale"] == 1.0, f"paused: time scale {s and s['timeScale']}")
        check(": step " not in err, f"paused: a script step failed: {err}")

        # Setters through the game's own operations: clamps, the energy cap, exact keys.
        prefs = os.path.join(d, "setters.sqlite3")
        steps = [("gold", -5), ("diamond", -2), ("exp", 250), ("exp", -1), ("winCount", -1), ("energy", 9)]
        script = [{"t": 1.0, "do": "profile_set", "field": f, "value": v} for f, v in steps]
        script += [{"t": 1.0, "do": "booster_change", "type": "ScoreBouns", "value": 5},
                   {"t": 1.1, "do": "booster_change", "type": "ScoreBouns", "value": 2},
                   {"t": 1.0, "do": "booster_change", "type": "ClearWind", "value": -1},
                   {"t": 1.0, "do": "booster_change", "type": "MaxZoom", "value": 3},
                   {"t": 1.2, "do": "booster_change", "type": "MaxZoom", "value": -5},
                   {"t": 1.0, "do": "item_unlock", "name": "Gun02"}]
        s, err, rc = g.run(prefs, now=T0, frames=120, script=script)
        check(rc == 0 and s is not None, f"setters: rc {rc}: {err}")
        db = read_prefs(prefs)
        expected = {"PlayerGold": 0, "PlayerDiamond": 0, "PlayerExp": 250, "PlayerWinCount": 0, "PlayerEnergy": 9,
                    "BoosterCountScoreBouns": 7, "BoosterCountClearWind": 0, "BoosterCountMaxZoom": 0,
                    "UnlockGun02": 1}
        for key, value in expected.items():
            check(db.get(key) == ("int", value), f"setters: {key} = {db.get(key)}, expected {value}")
        p = s["profile"] if s else {}
        check(p.get("energy") == 5 and p.get("exp") == 250 and p.get("winCount") == 0, f"setters: state {p}")
        check(near(db["LastGetEnergyTime"][1], T0, 10),
              f"setters: gaining energy restarts the clock {db['LastGetEnergyTime']}")
        check(": step " not in err, f"setters: a script step failed: {err}")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
