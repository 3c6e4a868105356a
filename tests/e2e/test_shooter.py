#!/usr/bin/env python3
"""The shooter played headless in the range scene (a real rig, the level's ring target
placed ahead): the objective panel is closed, look at the target, hold to raise the scope, fire with the
fire button, and read the booked shot from --state-out. Also: a press on the UI does not
aim, and a shot aimed beside the target misses."""
import os
import sys
import tempfile

import playthrough

BIN = sys.argv[1]
DT = 0.02


def run(d, name, steps, frames):
    """The range scene alone, played for `frames` frames; any line speaking of an error fails."""
    state, log = playthrough.run(BIN, d, name, steps, frames * DT, os.path.join(d, name + ".sqlite3"), DT, seed=3,
                                 timeout=120, extra=("--scene", "Scene01"), errors_fail=True)
    return state


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r} != {want!r}")


# The objective panel comes up 0.7 s in and holds the game until its Play button is clicked.
PLAY = [{"t": 0.9, "do": "click", "path": "/GameHUD/Objective/Play"}]
TARGET = "/RangeTarget/Target"
AIM = PLAY + [{"t": 1.1, "do": "press", "x": 640, "y": 360}, {"t": 2.9, "do": "release", "x": 640, "y": 360}]
FIRE = [{"t": 3.1, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        # Aimed at the bull's-eye: the shot is booked with its ring.
        s = run(d, "bullseye", [{"t": 0.3, "do": "look_at", "path": TARGET}] + AIM + FIRE, 210)
        m, r = s["match"], s["shooter"]
        expect(failures, "score", m["score"], 12)
        expect(failures, "shots", m["shots"], 1)
        expect(failures, "rounds", m["roundCount"], 1)
        expect(failures, "shot targets", r["fireData"]["targets"], [TARGET])
        expect(failures, "shot ring", r["fireData"]["ring"], 12)
        expect(failures, "rig at rest", r["status"], "Wait")
        expect(failures, "aimed zoom", r["zoom"], 39.5)
        expect(failures, "wind reported", r["wind"] is not None, True)

        # Raised and held: the rig is aiming, zoomed.
        r = run(d, "aiming", [{"t": 0.3, "do": "look_at", "path": TARGET}] + AIM[:2], 140)["shooter"]
        expect(failures, "aiming status", r["status"], "Aim")
        expect(failures, "aiming fov", round(r["fov"], 2), 39.5)
        expect(failures, "would-be ring", r["fireData"]["ring"], 12)

        # A press on the fire button's place does not raise the scope.
        r = run(d, "over_ui", PLAY + [{"t": 1.0, "do": "press", "x": 1180, "y": 90}], 90)["shooter"]
        expect(failures, "press over UI", r["status"], "Wait")

        # Aimed six units to the side of the target: a miss.
        s = run(d, "miss", [{"t": 0.3, "do": "look_at", "path": TARGET, "offset": [6, 0, 0]}] + AIM + FIRE, 210)
        expect(failures, "miss score", s["match"]["score"], 0)
        expect(failures, "miss shots", s["match"]["shots"], 1)
        expect(failures, "miss", s["shooter"]["fireData"]["isMiss"], True)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
