#!/usr/bin/env python3
"""The menu's tab bar as a new player first sees it, in a real window under a virtual X server:
from the start-up scene on a fresh store, each tab shows its icon's shape, not the plain square
an image without its picture draws. Checked on the selected tab (icon tinted on the light tab)
and on an unselected one (grey icon with its dark rim). Skips without xvfb-run."""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
from playthrough import window_run  # noqa: E402

BIN = os.path.abspath(sys.argv[1])
WIDTH, HEIGHT = 1280, 720
SKIP = 77
TABS = ["Levels", "Hunt", "Battle", "Arsenal", "Store"]


def tab_cell(rows, index):
    """The pixels of the index-th tab, inset from its edges, above its name line."""
    left, right = index * WIDTH // 5 + 12, (index + 1) * WIDTH // 5 - 12
    top, bottom = HEIGHT - 100, HEIGHT - 36
    return [(x, y, rows[y][x]) for y in range(top, bottom) for x in range(left, right)]


def icon_problem(rows, index):
    """Why the tab shows no icon shape, or None. The tab's own colour is the most common one in
    its cell; the icon is everything that differs from it. A plain image would fill its square
    completely; a drawn icon leaves much of its bounding box to the tab."""
    cell = tab_cell(rows, index)
    counts = {}
    for _, _, c in cell:
        counts[c] = counts.get(c, 0) + 1
    background = max(counts, key=counts.get)
    ink = [(x, y) for x, y, c in cell if max(abs(a - b) for a, b in zip(c, background)) > 40]
    if len(ink) < 40:
        return f"only {len(ink)} pixels differ from the tab's colour {background}: nothing drawn"
    xs, ys = [x for x, _ in ink], [y for _, y in ink]
    box = (max(xs) - min(xs) + 1) * (max(ys) - min(ys) + 1)
    fill = len(ink) / box
    if fill > 0.85:
        return f"{len(ink)} pixels fill {fill:.0%} of their {box}-pixel box: a plain square, not an icon"
    return None


def main():
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIP: no xvfb-run; the icon check needs a window")
        return SKIP
    with tempfile.TemporaryDirectory() as d:
        try:
            rows, _, stderr = window_run(BIN, d, "menu", [], 130, 0.0166667)
        except RuntimeError as e:
            print(f"FAIL: {e}")
            return 1
        if (len(rows[0]), len(rows)) != (WIDTH, HEIGHT):
            print(f"FAIL: screenshot is {len(rows[0])}x{len(rows)}")
            return 1
        failures = [f"tab {TABS[i]} ({'selected' if i == 0 else 'unselected'}): {p}"
                    for i in (0, 1) for p in [icon_problem(rows, i)] if p]
        failures += [f"logged {l}" for l in stderr.splitlines() if l.startswith("error:") and "sprite" in l]
        if failures and os.environ.get("FARSHOT_KEEP_SCREENSHOT"):
            shutil.copy(os.path.join(d, "menu.png"), os.environ["FARSHOT_KEEP_SCREENSHOT"])
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print("icons: the tab bar shows its icons")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
