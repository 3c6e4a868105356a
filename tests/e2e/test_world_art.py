#!/usr/bin/env python3
"""The world the player sees, reached from start-up with a fresh store as a player reaches it:
the range, the hunting meadow and the battle canyon each show their ground, mountains and growth
from the generated model files (none replaced by the missing-model stand-in), the range has its
bench, distance boards and flags, the flags fly downwind of the round's wind (and hang limp on
the calm first range level), and the rifle and
scope in the player's hands are the equipped items' models (the starting ones, then a bought
rifle and scope from a seeded store)."""
import os
import sys
import tempfile

import playthrough
from playthrough import seed

BIN = sys.argv[1]
DT = 0.05
LEVELS = "/Canvas/Screens/GameLevelList"
HUNT = "/Canvas/Screens/Hunt"
BATTLE = "/Canvas/Screens/Battle"

TOURS = {
    "range": ([{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
               {"t": 3.6, "do": "click", "path": LEVELS + "/Info/PlayButton"}], 7.0, "Scene01", "Range"),
    "hunt": ([{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
              {"t": 3.3, "do": "click", "path": HUNT + "/Levels/Level0"},
              {"t": 3.6, "do": "click", "path": HUNT + "/Info/Unlock/PlayButton"}], 7.0, "Scene02", "Meadow"),
    "battle": ([{"t": 1.6, "do": "click", "path": "/Canvas/TabBar/TabBattle"},
                {"t": 2.0, "do": "click", "path": BATTLE + "/BattleButton"}], 12.0, "Battle01", "Canyon"),
}


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, want {want!r}")

    with tempfile.TemporaryDirectory() as d:
        for name, (steps, seconds, scene, place) in TOURS.items():
            s, _ = playthrough.run(BIN, d, name, steps, seconds, os.path.join(d, name + ".sqlite3"), DT)
            expect(f"{name}: scene", s.get("scene"), scene)
            models = {m["path"]: m for m in (s.get("world") or {}).get("models", [])}
            for m in models.values():
                if m["standIn"]:
                    failures.append(f"{name}: {m['path']} shows the stand-in for {m['model']}")
            shown = {m["model"] for m in models.values()}
            for part in ("Terrain", "Mountains", "Scatter"):
                if f"Models/Places/{place}{part}" not in shown:
                    failures.append(f"{name}: no {place}{part} in the scene ({sorted(shown)})")
            rig = {p: m["model"] for p, m in models.items() if p.startswith("/PlayerRoot/")}
            if "Models/Weapons/RifleBolt" not in rig.values() or "Models/Weapons/ScopeShort" not in rig.values():
                failures.append(f"{name}: the rifle in hand is {sorted(rig.values())}, want the starting rifle and scope")
            if name == "hunt":
                continue
            for prop in ("Models/Range/Bench", "Models/Range/Board10", "Models/Range/Board25",
                         f"Models/Places/{place}Lane"):
                if prop not in shown:
                    failures.append(f"{name}: no {prop}")
            flags = s.get("windFlags") or []
            if len(flags) < 2:
                failures.append(f"{name}: {len(flags)} wind flags")
            wind = (s.get("shooter") or {}).get("wind")
            if not wind or wind["intensity"] * abs(wind["direction"][0]) < 0.05:
                # The first range level is calm: its flags hang down their poles.
                for f in flags:
                    if f["droop"] < 60:
                        failures.append(f"{name}: {f['path']} flies ({f['droop']:.0f} deg) with no wind: {wind}")
                continue
            downwind = 0 if wind["direction"][0] > 0 else 180
            for f in flags:
                turn = abs((f["yaw"] - downwind + 180) % 360 - 180)
                if turn > 20:
                    failures.append(f"{name}: {f['path']} points {f['yaw']:.0f} deg, the wind blows to {downwind}")
                if f["droop"] > 70:
                    failures.append(f"{name}: {f['path']} hangs limp ({f['droop']:.0f} deg) in a wind of {wind}")

        # A bought and chosen rifle and scope are the ones in the player's hands, the last ones of
        # each page included.
        for gun, gun_id, scope, scope_id, want in (
                ("Rifle03", 2, "Scope02", 1, ["Models/Weapons/RifleHeavy", "Models/Weapons/ScopeMedium"]),
                ("Rifle04", 3, "Scope04", 3, ["Models/Weapons/RedDot", "Models/Weapons/RifleSuppressed"])):
            prefs = os.path.join(d, gun + ".sqlite3")
            for key, value in (("Unlock" + gun, 1), ("PlayerChooseGunID", gun_id), ("Unlock" + scope, 1),
                               ("PlayerChooseSnipeMirrorID", scope_id)):
                seed(prefs, key, "int", value)
            steps, seconds, _, _ = TOURS["range"]
            s, _ = playthrough.run(BIN, d, gun, steps, seconds, prefs, DT)
            held = sorted(m["model"] for m in (s.get("world") or {}).get("models", [])
                          if m["path"].startswith("/PlayerRoot/"))
            arsenal = s.get("arsenal") or {}
            expect(f"{gun}: equipped", (arsenal.get("gun"), arsenal.get("redDot")), (gun, scope))
            expect(f"{gun}: models in hand", held, want)

    for f in failures:
        print("FAIL:", f)
    print("world art:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
