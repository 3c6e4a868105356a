#!/usr/bin/env python3
"""What one shot shows, played as a player plays it: from the start-up scene with a fresh store,
through the menu into the first target level, past the objective panel, the scope raised by the aim
button and the fire button. Read from --state-out at the moments that matter: the tube is up
with the equipped sight's reticle while aiming; the muzzle flash, its smoke, the tracer and the
camera's kick start with the shot, and the flash's light is on in that frame and out by the
landing; the hole and the splinters when the bullet reaches the board; dust where a shot aimed
at the ground beside the target lands, none for a shot into the sky, and splinters off the
wooden 10 m distance board where a shot at it lands. A store that has the third sight equipped
draws its lit dot instead."""
import os
import sys
import tempfile

import playthrough
from playthrough import seed

BIN = sys.argv[1]
DT = 0.02
FIRE = "/PlayerRoot/PlayerRig/Controls/Fire"
AIM = "/PlayerRoot/PlayerRig/Controls/Buttons/Aim"  # the button scheme a new player starts with
TARGET = "/RangeTarget/Target"
FIRST_SHOT = 5.6
SHOT_EVERY = 4.0


def menu():
    return [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
            {"t": 3.3, "do": "click", "path": "/Canvas/Screens/GameLevelList/Carousel/Groups/Group0/Level1"},
            {"t": 3.6, "do": "click", "path": "/Canvas/Screens/GameLevelList/Info/PlayButton"},
            {"t": 5.4, "do": "click", "path": "/GameHUD/Objective/Play"}]


def shot(t, d, name, at=TARGET, **look):
    """Look, raise the scope, look again, a snapshot while aimed, fire, snapshots after."""
    snap = lambda when, what: {"t": when, "do": "state_out", "file": os.path.join(d, f"{name}.{what}.json")}
    return [dict({"t": t, "do": "look_at", "path": at}, **look),
            {"t": t + 0.1, "do": "click", "path": AIM},
            dict({"t": t + 2.0, "do": "look_at", "path": at}, **look),
            snap(t + 2.05, "aimed"),
            {"t": t + 2.1, "do": "click", "path": FIRE},
            snap(t + 2.16, "fired"),
            snap(t + 2.7, "landed")]


def read(d, name, what, section="shooter"):
    import json
    with open(os.path.join(d, f"{name}.{what}.json")) as f:
        return json.load(f)[section]


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        prefs = os.path.join(d, "fresh.sqlite3")
        steps = (menu() + shot(FIRST_SHOT, d, "board")
                 + shot(FIRST_SHOT + SHOT_EVERY, d, "ground", offset=[4, -3, 0])
                 + shot(FIRST_SHOT + 2 * SHOT_EVERY, d, "sky", offset=[0, 5, 0])
                 + shot(FIRST_SHOT + 3 * SHOT_EVERY, d, "wood", at="/World/Board10", offset=[0, 1.6, 0]))
        s, _ = playthrough.run(BIN, d, "fresh", steps, FIRST_SHOT + 4 * SHOT_EVERY, prefs, DT)
        expect("scene", s.get("scene"), "Scene01")

        aimed = read(d, "board", "aimed")
        expect("aimed: status", aimed["status"], "Aim")
        expect("aimed: tube up", aimed["scope"]["shown"], True)
        expect("aimed: the first sight's reticle", (aimed["scope"]["sight"], aimed["scope"]["reticle"]),
               ("Duplex", "Duplex"))
        expect("aimed: nothing started yet", aimed["effects"]["started"], {})

        fired = read(d, "board", "fired")
        started = fired["effects"]["started"]
        expect("fired: flash, smoke, tracer", [started.get(k) for k in ("muzzleFlash", "smoke", "tracer")], [1, 1, 1])
        expect("fired: the camera kicks", fired["effects"]["kick"] > 0.2, True)
        expect("fired: the flash lights the scene", read(d, "board", "fired", "render").get("pointLights"), 1)
        expect("fired: still seen through the scope", fired["scope"]["shown"], True)

        landed = read(d, "board", "landed")
        started = landed["effects"]["started"]
        expect("landed: on the board", landed["fireData"]["targets"], [TARGET])
        expect("landed: hole and splinters", (started.get("hole"), started.get("splinters")), (1, 1))
        expect("landed: no dust off a target", started.get("dust"), None)
        expect("landed: the kick is over", landed["effects"]["kick"], 0)
        expect("landed: the flash's light is out", read(d, "board", "landed", "render").get("pointLights"), 0)
        expect("landed: the scope is lowered", landed["scope"]["shown"], False)

        ground = read(d, "ground", "landed")
        expect("ground: a miss", ground["fireData"]["isMiss"], True)
        expect("ground: dust where it lands", ground["effects"]["started"].get("dust"), 1)
        expect("ground: its thud", read(d, "ground", "landed", "audio")["started"].get("Sound/GroundHit"), 1)
        expect("ground: the second flash", ground["effects"]["started"].get("muzzleFlash"), 2)

        sky = read(d, "sky", "landed")
        expect("sky: a miss", sky["fireData"]["isMiss"], True)
        expect("sky: the third flash", sky["effects"]["started"].get("muzzleFlash"), 3)
        expect("sky: no dust in the air", sky["effects"]["started"].get("dust"), 1)
        expect("sky: no thud in the air", read(d, "sky", "landed", "audio")["started"].get("Sound/GroundHit"), 1)

        wood = read(d, "wood", "landed")
        expect("wood: a miss", wood["fireData"]["isMiss"], True)
        expect("wood: splinters off the board, no dust",
               (wood["effects"]["started"].get("splinters"), wood["effects"]["started"].get("dust")), (2, 1))

        # The third sight bought and equipped: its lit dot is what the tube shows.
        prefs = os.path.join(d, "dot.sqlite3")
        seed(prefs, "UnlockScope03", "int", 1)
        seed(prefs, "PlayerChooseSnipeMirrorID", "int", 2)
        playthrough.run(BIN, d, "dot", menu() + shot(FIRST_SHOT, d, "dot")[:4], FIRST_SHOT + 2.2, prefs, DT)
        dot = read(d, "dot", "aimed")
        expect("dot sight: reticle", (dot["scope"]["sight"], dot["scope"]["reticle"], dot["scope"]["shown"]),
               ("Dot", "Dot", True))

    for f in failures:
        print("FAIL:", f)
    print("shot effects e2e:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
