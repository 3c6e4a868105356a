#!/usr/bin/env python3
"""Writes the target-level catalogue (/TargetLevels) of the menu scene from the table below.

Progress is stored by group and position, so rows may be appended to a group or a group added
at the end, never reordered. The first five rows keep their object names (Level1..Level5): tests
and saved progress refer to them. Run from the repository root:
    python3 tools/catalogue/target_levels.py [content/scenes/Level.scene.json]
"""
import json
import sys

# Group name, scene, level-name prefix. Group names are the editor's; players see "Level:N".
GROUPS = [("Range", "Scene01", "Range"), ("Ridge", "Scene01", "Ridge"), ("Summit", "Scene01", "Summit")]

STILL, MOVING, DROPPING = "Targets/RangeTarget", "Targets/MovingTargets", "Targets/DroppingTargets"

# (object, target group, distance, limit "B<n>" bullets or "T<n>" seconds, wind (min, max) or None,
# star scores). A ring is worth up to 10, a plate 5. Three stars ask for most bullets in the
# inner rings; one star for about a third. Each group climbs in distance and wind and ends on its
# hardest level; the next group starts a little below that.
LEVELS = [
    [("Level1", STILL, 30, "B5", None, (10, 20, 30)),
     ("Level2", STILL, 40, "B6", (0.3, 0.8), (15, 30, 45)),
     ("Level3", DROPPING, 40, "T45", (0.5, 1.0), (10, 20, 30)),
     ("Range4", STILL, 50, "B5", None, (15, 25, 35)),
     ("Range5", MOVING, 50, "B6", None, (15, 30, 40)),
     ("Range6", STILL, 70, "B6", (0.2, 0.6), (15, 30, 40)),
     ("Range7", DROPPING, 60, "T50", (0.2, 0.6), (10, 20, 30)),
     ("Range8", MOVING, 80, "B7", (0.3, 0.8), (20, 35, 50)),
     ("Range9", STILL, 100, "T45", (0.3, 0.8), (25, 45, 60)),
     ("Range10", STILL, 120, "B6", (0.5, 1.0), (20, 35, 45))],
    [("Level4", MOVING, 40, "B8", (0.8, 1.5), (25, 50, 75)),
     ("Level5", STILL, 50, "T60", (1.0, 2.0), (30, 60, 90)),
     ("Ridge3", STILL, 100, "B6", (0.5, 1.2), (20, 35, 45)),
     ("Ridge4", DROPPING, 80, "T50", (0.5, 1.2), (10, 20, 30)),
     ("Ridge5", MOVING, 90, "B7", (0.6, 1.4), (20, 35, 50)),
     ("Ridge6", STILL, 140, "B6", (0.8, 1.6), (20, 35, 45)),
     ("Ridge7", DROPPING, 100, "T55", (0.8, 1.6), (10, 25, 35)),
     ("Ridge8", MOVING, 120, "B8", (1.0, 1.8), (25, 40, 55)),
     ("Ridge9", STILL, 180, "T60", (1.0, 2.0), (25, 45, 65)),
     ("Ridge10", STILL, 220, "B6", (1.2, 2.2), (20, 35, 45))],
    [("Summit1", STILL, 160, "B6", (1.0, 2.0), (20, 35, 45)),
     ("Summit2", MOVING, 150, "B8", (1.0, 2.0), (25, 40, 55)),
     ("Summit3", DROPPING, 120, "T50", (1.2, 2.2), (10, 20, 30)),
     ("Summit4", STILL, 200, "B6", (1.2, 2.2), (20, 35, 45)),
     ("Summit5", MOVING, 180, "B8", (1.2, 2.4), (25, 40, 55)),
     ("Summit6", STILL, 240, "T60", (1.4, 2.4), (25, 45, 60)),
     ("Summit7", DROPPING, 150, "T55", (1.5, 2.5), (10, 25, 35)),
     ("Summit8", STILL, 260, "B6", (1.5, 2.6), (20, 35, 45)),
     ("Summit9", MOVING, 220, "B8", (1.6, 2.8), (25, 40, 50)),
     ("Summit10", STILL, 300, "B6", (2.0, 3.0), (20, 30, 40))],
]


def level_object(group_id, in_group, level_id, row, prefix):
    name, target, distance, limit, wind, stars = row
    manager = {"ref": "/TargetLevels"}
    f = {"m_levelManager": manager, "m_myGroupID": group_id, "m_levelID": level_id,
         "m_levelInGroupID": in_group}
    if level_id == 0:
        f["m_isUnlock"] = True
    f["m_levelName"] = f"{prefix} {in_group + 1}"
    f["starScores"] = list(stars)
    if limit[0] == "B":
        f["m_bulletLimit"] = int(limit[1:])
        f["m_limitType"] = "Bullet"
    else:
        f["m_timeLimit"] = int(limit[1:])
        f["m_limitType"] = "Time"
    if wind:
        f["m_haveWind"] = True
        f["m_minWindIntensity"], f["m_maxWindIntensity"] = wind
    f["m_gameMode"] = "Levels"
    f["m_goalType"] = "Score"
    f["m_targetDistance"] = distance
    f["m_targetSetting"] = {"template": target, "component": "ShootingTargetSetting"}
    return {"name": name, "components": [{"type": "GameLevel", "fields": f}]}


def catalogue():
    groups, children, level_id = [], [], 0
    for g, ((gname, scene, prefix), rows) in enumerate(zip(GROUPS, LEVELS)):
        refs = []
        for i, row in enumerate(rows):
            children.append(level_object(g, i, level_id, row, prefix))
            refs.append({"ref": "/TargetLevels/" + row[0]})
            level_id += 1
        groups.append({"name": gname, "m_levelManager": {"ref": "/TargetLevels"}, "m_ID": g,
                       "m_sceneName": scene, "m_levels": refs})
    return groups, children


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "content/scenes/Level.scene.json"
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    root = next(o for o in scene["objects"] if o.get("name") == "TargetLevels")
    groups, children = catalogue()
    manager = next(c for c in root["components"] if c["type"] == "GameLevelManager")
    manager["fields"]["m_groups"] = groups
    root["children"] = children
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
