#!/usr/bin/env python3
"""The battle ladder played by the balance bot from the menu (the store holds the win count
that reaches each stage): the expert beats the computer on every stage; the novice wins the
first stage and loses the last, so the opponents grow stronger along the ladder."""
import sys

import balance_sample

BIN = sys.argv[1]


def main():
    b = balance_sample.load()
    c = balance_sample.Checks()
    stages = [lv for lv in b.catalogue() if lv.kind == "battle"]
    c.expect(f"at least 12 battle stages, not {len(stages)}", len(stages) >= 12)
    by = b.play(BIN, stages, ("expert",), runs=1, jobs=3)
    by.update(b.play(BIN, [stages[0], stages[-1]], ("novice",), runs=1, jobs=2))
    c.runs_played(by)
    for lv in stages:
        r = by[(lv.catalogue, lv.name, "expert")][0]
        c.expect(f"{lv.name}: the expert lost {r.get('score')} to {r.get('opponent')}", r.get("won"))
    first, last = (by[(lv.catalogue, lv.name, "novice")][0] for lv in (stages[0], stages[-1]))
    c.expect(f"{stages[0].name}: the novice lost {first.get('score')} to {first.get('opponent')}", first.get("won"))
    c.expect(f"{stages[-1].name}: the novice won {last.get('score')} to {last.get('opponent')}", not last.get("won"))
    return c.report("test_balance_battle")


if __name__ == "__main__":
    sys.exit(main())
