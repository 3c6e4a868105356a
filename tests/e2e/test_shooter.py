#!/usr/bin/env python3
"""The shooter played headless in the range scene (a real rig, a ring target with a
collider off to the right): look at the target, hold to raise the scope, fire with the
fire button, and read the booked shot from --state-out. Also: a press on the UI does not
aim, and a shot without looking misses."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
DT = "0.02"


def run(d, name, steps, frames):
    script = os.path.join(d, name + ".json")
    state = os.path.join(d, name + ".state.json")
    with open(script, "w") as f:
        json.dump(steps, f)
    r = subprocess.run([BIN, "--headless", "--scene", "ShooterRange", "--frames", str(frames), "--fixed-dt", DT,
                        "--seed", "3", "--prefs", os.path.join(d, name + ".sqlite3"), "--script", script,
                        "--state-out", state], capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr}")
    if "error" in r.stderr:
        raise RuntimeError(f"{name}: error lines: {r.stderr}")
    with open(state) as f:
        return json.load(f)


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r} != {want!r}")


AIM = [{"t": 0.5, "do": "press", "x": 640, "y": 360}, {"t": 2.3, "do": "release", "x": 640, "y": 360}]
FIRE = [{"t": 2.5, "do": "click", "path": "/PlayerRoot/PlayerRig/Controls/Fire"}]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        # Aimed at the bull's-eye: the shot is booked with its ring.
        s = run(d, "bullseye", [{"t": 0.3, "do": "look_at", "path": "/Target"}] + AIM + FIRE, 180)
        m, r = s["match"], s["shooter"]
        expect(failures, "score", m["score"], 10)
        expect(failures, "shots", m["shots"], 1)
        expect(failures, "rounds", m["roundCount"], 1)
        expect(failures, "shot targets", r["fireData"]["targets"], ["/Target"])
        expect(failures, "shot ring", r["fireData"]["ring"], 10)
        expect(failures, "rig at rest", r["status"], "Wait")
        expect(failures, "aimed zoom", r["zoom"], 39.5)
        expect(failures, "wind reported", r["wind"] is not None, True)

        # Raised and held: the rig is aiming, zoomed.
        r = run(d, "aiming", [{"t": 0.3, "do": "look_at", "path": "/Target"}, AIM[0]], 110)["shooter"]
        expect(failures, "aiming status", r["status"], "Aim")
        expect(failures, "aiming fov", round(r["fov"], 2), 39.5)
        expect(failures, "would-be ring", r["fireData"]["ring"], 10)

        # A press on the fire button's place does not raise the scope.
        r = run(d, "over_ui", [{"t": 0.3, "do": "press", "x": 1180, "y": 90}], 60)["shooter"]
        expect(failures, "press over UI", r["status"], "Wait")

        # Straight ahead the target is off to the side: a miss.
        s = run(d, "miss", AIM + FIRE, 180)
        expect(failures, "miss score", s["match"]["score"], 0)
        expect(failures, "miss shots", s["match"]["shots"], 1)
        expect(failures, "miss", s["shooter"]["fireData"]["isMiss"], True)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
