"""Shared by the balance tests: scripts/balance as a module, and the checks they make on a
small sample of bot runs."""
import importlib.machinery
import importlib.util
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def load():
    loader = importlib.machinery.SourceFileLoader("balance", os.path.join(ROOT, "scripts", "balance"))
    spec = importlib.util.spec_from_loader("balance", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def groups(levels):
    out = {}
    for lv in levels:
        out.setdefault((lv.kind, lv.group_name), []).append(lv)
    return out


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, what, ok):
        if not ok:
            self.failures.append(what)

    def runs_played(self, by):
        for (_, name, skill), rs in by.items():
            for r in rs:
                self.expect(f"{name} {skill} run {r['run']}: {r['error']}", not r["error"])
                self.expect(f"{name} {skill} run {r['run']}: the match was not decided ({r.get('status')})",
                            r["error"] or r["decided"])

    def expert_three_stars(self, levels, by, b):
        for lv in levels:
            for r in by[(lv.catalogue, lv.name, "expert")]:
                self.expect(f"{lv.name}: the expert won {r.get('stars')} stars (score {r.get('score')}, "
                            f"{r.get('shots')} shots), not three", r.get("stars") == 3)

    def expert_losses_do_not_jump(self, group_levels, by, b, margin=0.5):
        rates = [1 - b.summary(by[(lv.catalogue, lv.name, "expert")])["win"] for lv in group_levels]
        for before, lv, rate in zip(rates, group_levels[1:], rates[1:]):
            self.expect(f"{lv.name}: the expert loses {rate:.0%} against {before:.0%} on the level before", rate - before <= margin)

    def objectives_shown(self, levels, by, skill):
        """Each level's objective panel shows a text of its own, which has its Chinese."""
        with open(os.path.join(ROOT, "content", "settings", "texts.json"), encoding="utf-8") as f:
            chinese = json.load(f)["ChineseSimplified"]
        seen = {}
        for lv in levels:
            text = by[(lv.catalogue, lv.name, skill)][0].get("objective") or ""
            self.expect(f"{lv.name}: no objective text", text.strip())
            self.expect(f"{lv.name}: its objective {text!r} is also {seen.get(text)}'s", text not in seen)
            self.expect(f"{lv.name}: no Chinese for its objective {text!r}", text in chinese)
            seen[text] = lv.name

    def report(self, name):
        for f in self.failures:
            print("FAIL:", f)
        print(f"{name}: {'FAILED' if self.failures else 'ok'}")
        return 1 if self.failures else 0
