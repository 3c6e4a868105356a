#!/usr/bin/env python3
"""Writes the target-level catalogue (/TargetLevels) of the menu scene from the table below, and
the range's objective texts (one per level id, the Chinese beside them in the text catalogue).

Progress is stored by group and position, so rows may be appended to a group or a group added
at the end, never reordered. The first five rows keep their object names (Level1..Level5): tests
and saved progress refer to them. Run from the repository root:
    python3 tools/catalogue/target_levels.py [content/scenes/Level.scene.json]
"""
import json
import re
import sys

RANGE = "content/scenes/Scene01.scene.json"
TEXTS = "content/settings/texts.json"

# Group name, scene, level-name prefix. Group names are the editor's; players see "Level:N".
GROUPS = [("Range", "Scene01", "Range"), ("Ridge", "Scene01", "Ridge"), ("Summit", "Scene01", "Summit")]

STILL, MOVING, DROPPING = "Targets/RangeTarget", "Targets/MovingTargets", "Targets/DroppingTargets"

# (object, target group, distance, limit "B<n>" bullets or "T<n>" seconds, wind (min, max) or None,
# star scores). A ring is worth up to 12, a plate 5. The star values come from scripts/balance:
# three stars sit just under what the expert bot scores at worst, so a careful player reaches
# them; on a bullet limit they ask for 80 % of the bull's-eyes at a group's start and 92 % at its
# end, two and one star 12 % and 25 % of the maximum less. On a time limit two stars are 82 % and
# one 62 % of three. The first two levels stay gentle. Each group climbs in distance and wind and
# ends on its hardest level; the next group starts a little below that.
LEVELS = [
    [("Level1", STILL, 30, "B5", None, (10, 20, 30)),
     ("Level2", STILL, 40, "B6", (0.3, 0.8), (15, 30, 45)),
     ("Level3", DROPPING, 40, "T45", (0.5, 1.0), (15, 20, 30)),
     ("Range4", STILL, 50, "B5", None, (35, 43, 50)),
     ("Range5", MOVING, 50, "B6", None, (43, 52, 61)),
     ("Range6", STILL, 70, "B6", (0.2, 0.6), (44, 53, 62)),
     ("Range7", DROPPING, 60, "T50", (0.2, 0.6), (20, 30, 40)),
     ("Range8", MOVING, 80, "B7", (0.3, 0.8), (53, 64, 74)),
     ("Range9", STILL, 100, "T45", (0.3, 0.8), (135, 180, 220)),
     ("Range10", STILL, 210, "B6", (0.8, 1.6), (48, 57, 66))],
    [("Level4", MOVING, 40, "B8", (0.8, 1.5), (52, 64, 76)),
     ("Level5", STILL, 50, "T60", (1.0, 2.0), (180, 240, 295)),
     ("Ridge3", STILL, 100, "B6", (0.5, 1.2), (41, 50, 59)),
     ("Ridge4", DROPPING, 80, "T50", (0.5, 1.2), (20, 25, 35)),
     ("Ridge5", MOVING, 90, "B7", (0.6, 1.4), (50, 61, 71)),
     ("Ridge6", STILL, 140, "B6", (0.8, 1.6), (44, 53, 62)),
     ("Ridge7", DROPPING, 100, "T55", (0.8, 1.6), (20, 30, 40)),
     ("Ridge8", MOVING, 120, "B8", (1.0, 1.8), (61, 73, 85)),
     ("Ridge9", STILL, 180, "T60", (1.0, 2.0), (175, 230, 285)),
     ("Ridge10", STILL, 220, "B6", (1.2, 2.2), (48, 57, 66))],
    [("Summit1", STILL, 160, "B6", (1.0, 2.0), (39, 48, 57)),
     ("Summit2", MOVING, 150, "B8", (1.0, 2.0), (54, 66, 78)),
     ("Summit3", DROPPING, 120, "T50", (1.2, 2.2), (20, 25, 35)),
     ("Summit4", STILL, 200, "B6", (1.2, 2.2), (42, 51, 60)),
     ("Summit5", MOVING, 180, "B8", (1.2, 2.4), (57, 69, 81)),
     ("Summit6", STILL, 240, "T60", (1.4, 2.4), (170, 225, 275)),
     ("Summit7", DROPPING, 150, "T55", (1.5, 2.5), (20, 30, 40)),
     ("Summit8", STILL, 260, "B6", (1.5, 2.6), (46, 55, 64)),
     ("Summit9", MOVING, 220, "B8", (1.6, 2.8), (62, 74, 86)),
     ("Summit10", STILL, 300, "B6", (2.0, 3.0), (48, 57, 66))],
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


def objective(row):
    """(English, Chinese) objective of a row; the first level keeps its words. The group stands at
    half the level's target distance."""
    name, target, distance, limit, wind, stars = row
    three, amount, metres = stars[2], int(limit[1:]), distance // 2
    strength = 0 if not wind else (2 if wind[1] >= 2.0 else 1)
    if name == "Level1":
        return (f"Score {three} points with {amount} bullets for three stars.", f"用{amount}发子弹打出{three}分，即可获得三颗星。")
    if target == DROPPING:
        return (f"Plates drop from the sky {metres} m out. Hit {three // 5} of them in {amount} seconds.",
                f"飞碟在{metres}米外从天而降。在{amount}秒内击中其中{three // 5}个。")
    if target == MOVING:
        return (f"The target slides from side to side {metres} m out. Score {three} points with {amount} bullets.",
                f"靶子在{metres}米外左右滑动。用{amount}发子弹打出{three}分。")
    en = ("", ", mind the wind", ", strong wind")[strength]
    zh = ("", "，注意风向", "，强风")[strength]
    if limit[0] == "T":
        return (f"Target at {metres} m{en}, {amount} seconds: score {three} points.",
                f"靶子在{metres}米外{zh}，限时{amount}秒：打出{three}分。")
    return (f"Target at {metres} m{en}: score {three} points with {amount} bullets.",
            f"靶子在{metres}米外{zh}：用{amount}发子弹打出{three}分。")


def write_range(rows):
    """The range's markers and objective texts, one per level id, in the file's own layout."""
    with open(RANGE, encoding="utf-8") as f:
        text = f.read()
    markers = ",\n".join(f'    {{"name": "Level{i}", "active": false}}' for i in range(len(rows)))
    text, n = re.subn(r'  \{"name": "Markers", "children": \[\n.*?\n  \]\},\n',
                      lambda _: '  {"name": "Markers", "children": [\n' + markers + "\n  ]},\n", text, flags=re.S)
    assert n == 1, "the range has no Markers block"
    refs = [f'{{"ref": "/Markers/Level{i}"}}' for i in range(len(rows))]
    lines = [", ".join(refs[i:i + 3]) for i in range(0, len(refs), 3)]
    pos = '"pos": [' + (",\n              ").join(lines) + "],\n"
    text, n = re.subn(r'"pos": \[.*?\],\n', lambda _: pos, text, count=1, flags=re.S)
    assert n == 1, "the range has no objective stands"
    texts = ",\n".join("        " + json.dumps(objective(r)[0], ensure_ascii=False) for r in rows)
    text, n = re.subn(r'"objectives": \[\n.*?\n      \]', lambda _: '"objectives": [\n' + texts + "\n      ]", text,
                      flags=re.S)
    assert n == 1, "the range has no objective texts"
    with open(RANGE, "w", encoding="utf-8") as f:
        f.write(text)


def write_chinese(rows):
    """Adds the Chinese of every objective the catalogue lacks, after the first level's."""
    with open(TEXTS, encoding="utf-8") as f:
        lines = f.read().split("\n")
    have = json.loads("\n".join(lines))["ChineseSimplified"]
    at = next(i for i, l in enumerate(lines) if l.strip().startswith('"Score 30 points with 5 bullets'))
    new = [f"  {json.dumps(en, ensure_ascii=False)}: {json.dumps(zh, ensure_ascii=False)},"
           for en, zh in (objective(r) for r in rows) if en not in have]
    lines[at + 1:at + 1] = list(dict.fromkeys(new))
    with open(TEXTS, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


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
    rows = [row for group in LEVELS for row in group]  # level ids run on across groups
    write_range(rows)
    write_chinese(rows)


if __name__ == "__main__":
    main()
