#!/usr/bin/env python3
"""The target-level curve, played by the balance bot from the menu on a store with just that
level open: every level's star values rise from one to three; the expert three-stars every
level of every group, and within a group no level is lost by the expert much more often than
the one before; the novice takes fewer stars at a group's end than at its start. Each level's
objective panel shows its own text (in Chinese too) naming the three-star value or plate count."""
import sys

import balance_sample

BIN = sys.argv[1]


def main():
    b = balance_sample.load()
    c = balance_sample.Checks()
    levels = b.catalogue()
    targets = [lv for lv in levels if lv.kind == "target"]
    c.expect(f"at least 30 target levels, not {len(targets)}", len(targets) >= 30)
    for lv in levels:
        if lv.kind == "battle":
            continue
        s = lv.stars
        c.expect(f"{lv.name}: star values {s} do not rise", len(s) == 3 and 0 < s[0] < s[1] < s[2])

    by = b.play(BIN, targets, ("expert",), runs=1, jobs=3)
    groups = balance_sample.groups(targets)
    ends = [lv for g in groups.values() for lv in g[:3] + g[-3:]]
    by.update(b.play(BIN, ends, ("novice",), runs=1, jobs=3))
    c.runs_played(by)
    c.expert_three_stars(targets, by, b)
    c.objectives_shown(targets, by, "expert")
    for lv in targets:
        text = by[(lv.catalogue, lv.name, "expert")][0].get("objective") or ""
        three = lv.stars[2] if len(lv.stars) == 3 else None
        named = str(three) in text or (three is not None and str(three // 5) + " of them" in text)
        c.expect(f"{lv.name}: its objective {text!r} does not name its three-star value {three}", named)
    for (_, name), members in groups.items():
        c.expert_losses_do_not_jump(members, by, b)
        start = sum(by[(lv.catalogue, lv.name, "novice")][0].get("stars", 0) for lv in members[:3])
        end = sum(by[(lv.catalogue, lv.name, "novice")][0].get("stars", 0) for lv in members[-3:])
        c.expect(f"group {name}: the novice's stars do not fall from start ({start}) to end ({end})", end < start)
    return c.report("test_balance_targets")


if __name__ == "__main__":
    sys.exit(main())
