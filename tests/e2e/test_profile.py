#!/usr/bin/env python3
"""The day clock, the daily counters, energy refill, levels from experience and bad stored
values, through the real binary and its preferences database."""
import datetime
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from profile_e2e import PROFILE_KEYS, Runner, near, read_prefs, seed, text  # noqa: E402

BIN = sys.argv[1]
T0 = datetime.datetime(2025, 3, 10, 8, 0, 0)
H = datetime.timedelta(hours=1)


def main():
    failures = []

    def check(cond, what):
        if not cond:
            failures.append(what)

    with tempfile.TemporaryDirectory() as d:
        g = Runner(BIN, d)
        prefs = os.path.join(d, "p.sqlite3")

        # First run: both dates written in the invariant form, no profile key, every counter 0.
        # The menu's settings panel and the audio manager write their switches.
        s, err, rc = g.run(prefs, now=T0)
        check(rc == 0 and s is not None, f"first run rc {rc}: {err}")
        db = read_prefs(prefs)
        check(set(db) == {"LastOpenAppTime", "LastGetEnergyTime", "GameOperatingType", "AudionSetting_MusiceOff",
                          "AudionSetting_SoundOff"}, f"first run keys {sorted(db)}")
        for key in ("LastOpenAppTime", "LastGetEnergyTime"):
            check(db.get(key, ("", ""))[0] == "text" and near(db[key][1], T0), f"first run {key} = {db.get(key)}")
        p = s["profile"] if s else {}
        check(p.get("isNewDay") is False, f"first run isNewDay {p.get('isNewDay')}")
        check(all(v == 0 for v in p.get("playerNewDayData", {"x": 1}).values()), f"first run daily {p}")
        for f in ("gold", "exp", "energy", "winCount", "diamond"):
            check(p.get(f) == 0, f"first run {f} = {p.get(f)}")

        # 23 hours later: no new day; the counters stay as they were.
        seed(prefs, {"Player_VideoGetGold": 3, "Player_SpinWheelCount": 0, "Player_GetStarCount": 4})
        s, err, rc = g.run(prefs, now=T0 + 23 * H, frames=3)
        p = s["profile"] if s else {}
        check(p.get("isNewDay") is False, f"23 h: isNewDay {p.get('isNewDay')}")
        check(p.get("playerNewDayData", {}).get("videoGetGold") == 3, f"23 h: daily {p.get('playerNewDayData')}")
        check(near(read_prefs(prefs)["LastOpenAppTime"][1], T0 + 23 * H), "23 h: LastOpenAppTime not moved on")

        # 24 hours after that start: a new day, even though only one calendar day passed.
        s, err, rc = g.run(prefs, now=T0 + 47 * H, frames=3)
        p = s["profile"] if s else {}
        daily = p.get("playerNewDayData", {})
        check(p.get("isNewDay") is True, f"24 h: isNewDay {p.get('isNewDay')}")
        check(daily.get("spinWheelCount") == 2 and daily.get("buyDailyDiamondGoods") == 1, f"24 h: daily {daily}")
        check(daily.get("videoGetGold") == 0 and daily.get("getStarCount") == 0, f"24 h: daily {daily}")
        db = read_prefs(prefs)
        check(all(k in db and db[k][0] == "int" for k in PROFILE_KEYS), f"24 h: profile keys {sorted(db)}")
        check(db.get("Player_SpinWheelCount") == ("int", 2), f"24 h: stored spins {db.get('Player_SpinWheelCount')}")
        check(db.get("BuyDailyDiamondGoods") == ("int", 1), "24 h: stored daily offers")
        check(db.get("Player_VideoGetGold") == ("int", 0), "24 h: stored video count")

        # Energy: 0 points, two refill periods and 100 s since the period began.
        now = T0 + 50 * H
        seed(prefs, {"PlayerEnergy": 0, "LastGetEnergyTime": text(now - datetime.timedelta(seconds=2 * 1800 + 100))})
        s, err, rc = g.run(prefs, now=now, frames=3)
        db = read_prefs(prefs)
        check(s and s["profile"].get("energy") == 2, f"refill: energy {s and s['profile'].get('energy')}")
        check(db.get("PlayerEnergy") == ("int", 2), f"refill: stored {db.get('PlayerEnergy')}")
        check(near(db["LastGetEnergyTime"][1], now), f"refill: clock not restarted: {db['LastGetEnergyTime']}")

        # A clock set back before the period's start: no refill, no negative energy, period restarts.
        now = T0 + 51 * H
        seed(prefs, {"PlayerEnergy": 1, "LastGetEnergyTime": text(now + 2 * H)})
        s, err, rc = g.run(prefs, now=now, frames=3)
        db = read_prefs(prefs)
        check(s and s["profile"].get("energy") == 1, f"clock back: energy {s and s['profile'].get('energy')}")
        check(db.get("PlayerEnergy") == ("int", 1), f"clock back: stored {db.get('PlayerEnergy')}")
        check(near(db["LastGetEnergyTime"][1], now), f"clock back: period not restarted {db['LastGetEnergyTime']}")
        check("energy period" in err, f"clock back: no error line: {err!r}")

        # Bad stored values: a date that does not parse is now (one line); text in an int key is 0.
        now = T0 + 100 * H
        seed(prefs, {"LastOpenAppTime": "yesterday", "PlayerGold": "lots"})
        s, err, rc = g.run(prefs, now=now, frames=3)
        check(rc == 0 and s is not None, f"bad values: rc {rc}")
        p = s["profile"] if s else {}
        check(p.get("isNewDay") is False and p.get("gold") == 0, f"bad values: {p}")
        check(err.count("LastOpenAppTime") == 1, f"bad values: expected one line about the date: {err!r}")
        check(near(read_prefs(prefs)["LastOpenAppTime"][1], now), "bad values: date not rewritten")

        # Levels from experience.
        for exp, expected in ((0, [0, 0, 300]), (200, [0, 200, 300]), (300, [1, 0, 50]), (400, [2, 50, 150]), (39500, [29, 0, 0]),
                              (50000, [29, 10500, 0])):
            seed(prefs, {"PlayerExp": exp})
            s, err, rc = g.run(prefs, now=now, frames=2)
            got = s and s["profile"].get("playerLevelData")
            check(got == expected, f"exp {exp}: playerLevelData {got} != {expected}")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
