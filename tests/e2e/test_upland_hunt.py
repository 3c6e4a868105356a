#!/usr/bin/env python3
"""The second hunting ground played from start-up, its first level unlocked as finishing the
forest's last one unlocks it: the hunt tab's second group (the upland) and its first level, three wolves on the open mountain meadow; an aimed shot
through the scope at a wolf's heart kills it by the heart and counts one heart kill of the
level's kind; the others are alerted. The group's other levels hold the bear, the hare, the
birds and the raptor: the raptor hunt, unlocked, is won the same way, by a heart shot. In the
birds' hunt a bird in flight is aimed at through the scope (leading it by its own speed) and
shot: it falls out of the sky, is counted, and lies on the ground."""
import sys
import tempfile
import os

import playthrough
from playthrough import seed

BIN = sys.argv[1]
DT = 0.05
HUNT = "/Canvas/Screens/Hunt"
UPLAND = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
          {"t": 3.3, "do": "click", "path": HUNT + "/Groups/Group1"},
          {"t": 3.6, "do": "click", "path": HUNT + "/Levels/Level0"},
          {"t": 3.9, "do": "click", "path": HUNT + "/Info/Unlock/PlayButton"}]
OBJECTIVE_AT = 5.7
SHOT_AT = 8.1


def shot(path):
    return [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"},
            {"t": 5.9, "do": "look_at", "path": path},
            {"t": 6.1, "do": "press", "x": 640, "y": 360},
            {"t": 7.9, "do": "release", "x": 640, "y": 360},
            {"t": 8.0, "do": "look_at", "path": path},
            {"t": SHOT_AT, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "wolf.sqlite3")
        seed(prefs, "HuntLevelsLevelUnlock:GroupID1LevelID0", "text", "True")
        s, _ = playthrough.run(BIN, d, "wolf", UPLAND + shot("/Wolf/Model/Body/HeartZone"), SHOT_AT + 1.0, prefs, DT)
        m, h, animals = s["match"], s["hud"], s["hunt"]["animals"]
        expect("wolf: scene", s["scene"], "Scene03")
        expect("wolf: level", (m["level"]["object"], m["level"]["goal"]), ("Hunt5", "Kill"))
        expect("wolf: the kill", (m["shots"], m["kills"]), (1, 1))
        expect("wolf: hit text", h["hitScoreText"], "Hit Heart")
        expect("wolf: kills text", h["killsText"], "Heart Kill:1/3")
        expect("wolf: the pack", [a["name"] for a in animals], ["Wolf"] * 3)
        expect("wolf: the one shot", (animals[0]["status"], animals[0]["killedBy"], animals[0]["animState"]),
               ("Dead", "Heart", "Dead"))
        expect("wolf: the others alerted", [a["status"] for a in animals[1:]], ["Alert"] * 2)
        expect("wolf: heard falling", animals[0]["sounds"].get("Land", 0) <= 1, True)

        # The special hunt, the group's fifth level once unlocked: three raptors; a heart shot.
        prefs = os.path.join(d, "raptor.sqlite3")
        seed(prefs, "HuntLevelsLevelUnlock:GroupID1LevelID4", "text", "True")
        fifth = [dict(step, path=HUNT + "/Levels/Level4") if step["path"].endswith("Level0") else step for step in UPLAND]
        s, _ = playthrough.run(BIN, d, "raptor", fifth + shot("/Raptor/Model/Body/HeartZone"), SHOT_AT + 1.0, prefs, DT)
        m, h, animals = s["match"], s["hud"], s["hunt"]["animals"]
        expect("raptor: level", m["level"]["object"], "Hunt9")
        expect("raptor: the kill", (m["kills"], h["hitScoreText"], h["killsText"]), (1, "Hit Heart", "Heart Kill:1/3"))
        expect("raptor: killed by", [a["killedBy"] for a in animals], ["Heart", None, None])

        # The birds' hunt: they take off from the meadow and fly over it. Follow the first one
        # through the scope, measure its flight over one frame, lead it by that and fire.
        prefs = os.path.join(d, "birds.sqlite3")
        seed(prefs, "HuntLevelsLevelUnlock:GroupID1LevelID3", "text", "True")
        fourth = [dict(step, path=HUNT + "/Levels/Level3") if step["path"].endswith("Level0") else step for step in UPLAND]
        zone, fire_at = "/Bird/Model/Body/BodyZone", 16.0
        follow = fourth + [{"t": OBJECTIVE_AT, "do": "click", "path": "/GameHUD/Objective/Play"},
                           {"t": 14.0, "do": "look_at", "path": zone},
                           {"t": 14.1, "do": "press", "x": 640, "y": 360},
                           {"t": 15.9, "do": "release", "x": 640, "y": 360}]

        def bird(steps, seconds, name):
            s, _ = playthrough.run(BIN, d, name, steps, seconds, os.path.join(d, name + ".sqlite3"), DT)
            return s, s["hunt"]["animals"][0]
        for name in ("bird_a", "bird_b", "bird_shot", "bird_falling", "bird_down"):
            seed(os.path.join(d, name + ".sqlite3"), "HuntLevelsLevelUnlock:GroupID1LevelID3", "text", "True")
        s, before = bird(follow, fire_at - DT, "bird_a")
        s, now = bird(follow, fire_at, "bird_b")
        expect("birds: level", s["match"]["level"]["object"], "Hunt8")
        expect("birds: in flight when shot", (now["animState"], now["position"][1] > 5), ("Flight", True))
        lead = [now["position"][i] - before["position"][i] for i in range(3)]  # one frame's flight
        shoot = follow + [{"t": fire_at, "do": "look_at", "path": zone, "offset": lead},
                          {"t": fire_at, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]
        s, shot_bird = bird(shoot, fire_at + 0.3, "bird_shot")
        m, h = s["match"], s["hud"]
        expect("birds: the kill", (m["shots"], m["kills"], h["hitScoreText"] != "MISS"), (1, 1, True))
        expect("birds: counted towards the four of six", h["killsText"], "Kill:1/4")
        expect("birds: the one shot", (shot_bird["status"], shot_bird["killedBy"] is not None), ("Dead", True))
        _, falling = bird(shoot, fire_at + 1.0, "bird_falling")
        expect("birds: it falls", falling["position"][1] < shot_bird["position"][1] - 1, True)
        _, down = bird(shoot, fire_at + 8.0, "bird_down")
        expect("birds: down on the ground", (down["status"], down["position"][1] < 2), ("Dead", True))

    print("\n".join(failures) if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
