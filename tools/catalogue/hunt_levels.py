#!/usr/bin/env python3
"""Writes the hunt catalogue (/HuntLevels) of the menu scene and the hunting grounds' objective
texts from the table below.

Progress is stored by group and position, so rows may be appended to a group, never reordered.
A ground's objective texts and stands are listed by the level id (PlayerPositionTric), so the
generator fills each ground's lists at its levels' ids and leaves the other places empty.
Level ids 3 and 9 are the ones whose animals flee from the first moment. Run from the
repository root:
    python3 tools/catalogue/hunt_levels.py
"""
import json
import os

MENU = "content/scenes/Level.scene.json"
# Group name, ground scene (None: the default for kill levels, the forest), its scene file.
GROUPS = [("Forest", None, "Scene02"), ("Upland", "Scene03", "Scene03")]

# (object, level name, spawns [(animal, count)], goal animal, goal organ or None for any hit,
# seconds, wind (min, max) or None, stars (kills), stand, objective text). The stand is the
# ground's object under /Stands the hunter starts from. Star kill counts come from
# scripts/balance: three stars are what the expert takes every time.
LEVELS = [
    [("Hunt1", "Forest 1", [("Stag", 3)], "Stag", "Heart", 120, None, (1, 2, 3), "Hunt0",
      "Three deer graze on the meadow. Kill them with shots to the heart before the time runs out."),
     ("Hunt2", "Forest 2", [("Doe", 4)], "Doe", None, 90, (0.2, 0.6), (2, 3, 4), "Hunt1",
      "Four deer and a light wind. Any hit kills: take at least two before they reach the woods."),
     ("Hunt3", "Forest 3", [("Doe", 4), ("Boar", 2)], "Doe", "Heart", 100, (0.3, 0.8), (2, 3, 4), "Hunt2",
      "Four deer and two boars in a changing wind. Only deer shot through the heart count: two to pass, "
      "all four for three stars."),
     ("Hunt4", "Forest 4", [("Stag", 4)], "Stag", None, 60, (0.2, 0.6), (1, 2, 3), "Hunt3",
      "The deer have caught your scent and run for the woods at once. Any hit counts: shoot fast."),
     ("Hunt10", "Forest 5", [("Doe", 5), ("Stag", 1)], "Doe", None, 60, (0.3, 0.8), (2, 3, 4), "Hunt0",
      "A herd of does bolts for the trees the moment you arrive. Any hit counts: two to pass, four for "
      "three stars."),
     ("Hunt11", "Forest 6", [("Hare", 4), ("Doe", 3)], "Hare", None, 90, (0.3, 0.9), (2, 3, 4), "Hunt1",
      "Hares run among the grazing does. Only the hares count: two to pass, all four for three stars."),
     ("Hunt12", "Forest 7", [("Boar", 3), ("Stag", 3)], "Boar", "Heart", 120, (0.5, 1.0), (1, 2, 3), "Hunt2",
      "Three boars root among the stags. Only boars shot through the heart count."),
     ("Hunt13", "Forest 8", [("Wolf", 4), ("Doe", 3)], "Wolf", "Heart", 120, (0.6, 1.2), (2, 3, 4), "Hunt3",
      "A wolf pack stalks the does in a gusting wind. Only wolves shot through the heart count: two to "
      "pass, all four for three stars.")],
    [("Hunt5", "Upland 1", [("Wolf", 3)], "Wolf", "Heart", 150, None, (1, 2, 3), "Hunt4",
      "Three wolves roam the high meadow. Only shots to the heart count: one to pass, all three for three stars."),
     ("Hunt6", "Upland 2", [("Bear", 3)], "Bear", None, 150, None, (1, 2, 3), "Hunt5",
      "Three bears forage at the meadow's edge. Any hit kills, but they are far: mind the wind."),
     ("Hunt7", "Upland 3", [("Hare", 5)], "Hare", None, 120, None, (2, 3, 5), "Hunt6",
      "Five hares dart over the grass. Small and quick: any hit counts, two to pass."),
     ("Hunt8", "Upland 4", [("Bird", 6)], "Bird", None, 120, None, (2, 3, 4), "Hunt7",
      "Birds circle over the meadow. Shoot them in flight: any hit counts, two to pass."),
     ("Hunt9", "The Raptor", [("Raptor", 3)], "Raptor", "Heart", 180, None, (1, 2, 3), "Hunt8",
      "Something large hunts on the upland. Three raptors: only heart shots count."),
     ("Hunt14", "Upland 6", [("Bird", 8)], "Bird", None, 120, (0.5, 1.2), (3, 4, 5), "Hunt7",
      "A flock wheels over the ridge in the wind. Lead them: any hit counts, three to pass, five for "
      "three stars."),
     ("Hunt15", "Upland 7", [("Bear", 3), ("Wolf", 3)], "Bear", "Heart", 150, (0.6, 1.2), (1, 2, 3), "Hunt5",
      "Three bears and a wolf pack share the slope. Only bears shot through the heart count."),
     ("Hunt16", "Upland 8", [("Raptor", 4), ("Hare", 3)], "Raptor", "Heart", 180, (0.8, 1.5), (2, 3, 4), "Hunt8",
      "The raptor pack is back and hunting hares in a strong wind. Only heart shots on raptors count: "
      "two to pass, all four for three stars.")],
]


def animal(name):
    return {"template": "Animals/" + name, "component": "ShootingCharacters"}


def level_object(group_id, in_group, level_id, row):
    name, title, spawns, goal, organ, seconds, wind, stars, _, _ = row
    manager = {"ref": "/HuntLevels"}
    killGoal = {"m_characters": animal(goal)}
    if organ:
        killGoal.update({"m_isFixedOrgan": True, "m_fixedOrgan": organ})
    f = {"m_levelManager": manager, "m_myGroupID": group_id, "m_levelID": level_id,
         "m_levelInGroupID": in_group, "m_gameMode": "Levels", "m_limitType": "Time", "m_goalType": "Kill",
         "starScores": list(stars),
         "m_spawnDatas": [{"m_characters": animal(a), "m_spawnCount": n} for a, n in spawns],
         "m_killGoalData": killGoal, "m_levelName": title, "m_timeLimit": seconds}
    if wind:
        f["m_haveWind"] = True
        f["m_minWindIntensity"], f["m_maxWindIntensity"] = wind
    if level_id == 0:
        f["m_isUnlock"] = True
    return {"name": name, "components": [{"type": "GameLevel", "fields": f}]}


def ordered_rows():
    """(group, position, row) in level-id order: the first nine keep their ids, new rows follow."""
    first = ["Hunt1", "Hunt2", "Hunt3", "Hunt4", "Hunt5", "Hunt6", "Hunt7", "Hunt8", "Hunt9"]
    rows = [(g, i, row) for g, group in enumerate(LEVELS) for i, row in enumerate(group)]
    return sorted(rows, key=lambda r: (first.index(r[2][0]) if r[2][0] in first else len(first) + rows.index(r)))


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def save(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def write_grounds(by_id):
    for g, (_, _, scene_name) in enumerate(GROUPS):
        path = os.path.join("content", "scenes", scene_name + ".scene.json")
        scene = load(path)
        root = next(o for o in scene["objects"] if o.get("name") == "PlayerRoot")
        tric = next(c for c in root["components"] if c["type"] == "PlayerPositionTric")["fields"]
        ids = [i for i, (group, _, _) in by_id.items() if group == g]
        size = max(ids) + 1
        tric["pos"] = [None] * size
        tric["objectives"] = [""] * size
        for i in ids:
            row = by_id[i][2]
            tric["pos"][i] = {"ref": "/Stands/" + row[8]}
            tric["objectives"][i] = row[9]
        save(path, scene)


def main():
    scene = load(MENU)
    root = next(o for o in scene["objects"] if o.get("name") == "HuntLevels")
    children, refs, by_id = [], [[] for _ in GROUPS], {}
    for level_id, (g, i, row) in enumerate(ordered_rows()):
        children.append(level_object(g, i, level_id, row))
        by_id[level_id] = (g, i, row)
    for g, group in enumerate(LEVELS):
        refs[g] = [{"ref": "/HuntLevels/" + row[0]} for row in group]
    groups = []
    for g, (gname, scene_name, _) in enumerate(GROUPS):
        entry = {"name": gname, "m_levelManager": {"ref": "/HuntLevels"}, "m_ID": g}
        if scene_name:
            entry["m_sceneName"] = scene_name
        entry["m_levels"] = refs[g]
        groups.append(entry)
    manager = next(c for c in root["components"] if c["type"] == "GameLevelManager")
    manager["fields"]["m_groups"] = groups
    root["children"] = children
    save(MENU, scene)
    write_grounds(by_id)


if __name__ == "__main__":
    main()
