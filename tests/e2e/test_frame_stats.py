#!/usr/bin/env python3
"""--frame-stats on a hunt played from the start-up scene: the menu, the hunt, an aimed shot.
The file holds a summary and one row per frame; the sections of a frame never add up to more
than the frame (each counts only its own time), the hunt's stags show up as navigation and
animation, the aimed shot as physics, the draw counts as the renderer counted them, and the
same summary is in --state-out. A path that cannot be written fails the run with a line."""
import json
import os
import sys
import tempfile

import playthrough

BIN = sys.argv[1]
DT = 0.05
HUNT = "/Canvas/Screens/Hunt"
STEPS = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabHunt"},
         {"t": 3.3, "do": "click", "path": HUNT + "/Levels/Level0"},
         {"t": 3.6, "do": "click", "path": HUNT + "/Info/Unlock/PlayButton"},
         {"t": 5.4, "do": "click", "path": "/GameHUD/Objective/Play"},
         {"t": 5.6, "do": "look_at", "path": "/Stag/Model/Body/HeartZone"},
         {"t": 5.8, "do": "press", "x": 640, "y": 360},
         {"t": 7.6, "do": "release", "x": 640, "y": 360},
         {"t": 7.8, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]
SECONDS = 9.0
SECTIONS = ["update", "physics", "navigation", "animation", "frameBuild", "gpuSubmit", "present"]


def main():
    failures = []

    def expect(what, ok):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as d:
        stats_path = os.path.join(d, "frames.json")
        s, _ = playthrough.run(BIN, d, "hunt", STEPS, SECONDS, os.path.join(d, "p.sqlite3"), DT,
                               extra=["--frame-stats", stats_path])
        frames = round(SECONDS / DT)
        expect(f"the hunt was reached: {s['scene']}", s["scene"] == "Scene02")
        expect(f"the shot was fired: {s['match']['shots']}", s["match"]["shots"] == 1)
        with open(stats_path) as f:
            report = json.load(f)
        summary, columns, rows = report["summary"], report["columns"], report["rows"]
        expect(f"columns {columns}",
               columns == ["frameMs"] + [k + "Ms" for k in SECTIONS] + ["drawCalls", "triangles"])
        expect(f"{len(rows)} rows for {frames} frames", len(rows) == frames)
        expect(f"summary frames {summary['frames']}", summary["frames"] == frames)
        expect(f"played seconds {summary['playedSeconds']}", abs(summary["playedSeconds"] - SECONDS) < 1e-3)
        expect("the summary names every section", sorted(summary["sectionsMs"]) == sorted(SECTIONS))
        for k in ["frameMs"] + [f"sectionsMs.{n}" for n in SECTIONS]:
            v = summary
            for part in k.split("."):
                v = v[part]
            expect(f"{k} ordered: {v}", 0 <= v["p50"] <= v["p99"] <= v["max"])
        # Rounded to a microsecond each, so a frame may only be over by the rounding.
        over = [r for r in rows if sum(r[1:1 + len(SECTIONS)]) > r[0] + 0.001 * (len(SECTIONS) + 1)]
        expect(f"frames whose sections add up to more than the frame: {over[:3]}", not over)
        col = {c: i for i, c in enumerate(columns)}
        def total(c):
            return sum(r[col[c]] for r in rows)
        for c in ("navigationMs", "animationMs", "physicsMs", "updateMs", "frameBuildMs", "gpuSubmitMs"):
            expect(f"no time measured in {c} over a hunt", total(c) > 0)
        expect("a headless run has no swap", total("presentMs") == 0)
        expect("draw calls counted", summary["drawCalls"]["max"] > 0 and summary["triangles"]["max"] > 0)
        expect(f"peak memory {summary['peakRssMB']}", summary["peakRssMB"] >= summary["rssMB"] * 0.99 > 0)
        expect(f"hitches {summary['hitchFrames']}", 0 <= summary["hitchFrames"] <= frames)
        expect("the same summary in --state-out", s["frameStats"]["frames"] == frames and
               s["frameStats"]["drawCalls"] == summary["drawCalls"])

        # Without the option there is no profile and no section.
        plain, _ = playthrough.run(BIN, d, "plain", [], 1.0, os.path.join(d, "q.sqlite3"), DT)
        expect("no frameStats section without --frame-stats", "frameStats" not in plain)

        try:
            playthrough.run(BIN, d, "unwritable", [], 0.5, os.path.join(d, "r.sqlite3"), DT,
                            extra=["--frame-stats", os.path.join(d, "missing", "frames.json")])
            failures.append("a --frame-stats file that cannot be written left the run successful")
        except RuntimeError as e:
            expect(f"the reason is named: {e}", "--frame-stats: cannot write" in str(e))
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
