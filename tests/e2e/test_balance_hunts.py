#!/usr/bin/env python3
"""The hunt catalogue, played by the balance bot from the menu on a store with just that hunt
open: two grounds of at least eight hunts, every animal kind hunted, heart-only goals, one kind
counted among others, a herd that flees from the start; each hunt shows its own objective (in
Chinese too), and the expert three-stars every one without a level lost much more often than
the one before."""
import os
import sys

import balance_sample

BIN = sys.argv[1]
ANIMALS = os.path.join(balance_sample.ROOT, "content", "templates", "Animals")
FLEEING_IDS = (3, 9)  # the level ids whose animals run from the first moment


def main():
    b = balance_sample.load()
    c = balance_sample.Checks()
    hunts = [lv for lv in b.catalogue() if lv.kind == "hunt"]
    groups = balance_sample.groups(hunts)
    c.expect(f"two hunt groups of eight or more: {[len(g) for g in groups.values()]}",
             len(groups) >= 2 and all(len(g) >= 8 for g in groups.values()))
    kinds = {os.path.splitext(f)[0] for f in os.listdir(ANIMALS)}
    spawned = {d["m_characters"]["template"].split("/")[1] for lv in hunts for d in lv.fields["m_spawnDatas"]}
    c.expect(f"animal kinds never hunted: {sorted(kinds - spawned)}", kinds <= spawned)
    goal = lambda lv: lv.fields["m_killGoalData"]
    c.expect("a heart-only hunt", any(goal(lv).get("m_fixedOrgan") == "Heart" for lv in hunts))
    c.expect("a hunt that counts one kind among others",
             any(len(lv.fields["m_spawnDatas"]) > 1 and goal(lv).get("m_characters") for lv in hunts))
    c.expect("a fleeing herd", any(lv.level_id in FLEEING_IDS for lv in hunts))

    by = b.play(BIN, hunts, ("expert",), runs=1, jobs=3)
    c.runs_played(by)
    c.expert_three_stars(hunts, by, b)
    for members in groups.values():
        c.expert_losses_do_not_jump(members, by, b)
    c.objectives_shown(hunts, by, "expert")
    return c.report("test_balance_hunts")


if __name__ == "__main__":
    sys.exit(main())
