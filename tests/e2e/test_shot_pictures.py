#!/usr/bin/env python3
"""The shot's pictures in a real window under a virtual X server, played from "Init" with a fresh
store into the first target level: the aimed view is a round lens in a dark tube; the reticle
drawn is the equipped sight's (the first sight's fine cross against the third sight's lit red
dot); and the bullet's hole changes the picture exactly where it hit, seen through the scope
before and after the shot from the same aim. Skips without xvfb-run."""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache folder in the source tree
from playthrough import logged_errors, read_png, seed, window_env, window_run  # noqa: E402

BIN = sys.argv[1]
WIDTH, HEIGHT = 640, 360
DT = 1 / 60
TARGET = "/RangeTarget/Target"
AIM = "/PlayerRoot/PlayerRig/Controls/Buttons/Aim"
FIRE = "/PlayerRoot/PlayerRig/Controls/Fire"
T = 5.6  # the level is in and its objective panel closed
# Half-way out in the yellow ring, off the face's centre and off its numbers (they sit on the axes).
LOOK = {"do": "look_at", "path": TARGET, "offset": [0.33, 0.33, 0]}


def steps(shots, fire=True):
    s = [{"t": 3.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
         {"t": 3.3, "do": "click", "path": "/Canvas/Screens/GameLevelList/Carousel/Groups/Group0/Level1"},
         {"t": 3.6, "do": "click", "path": "/Canvas/Screens/GameLevelList/Info/PlayButton"},
         {"t": 5.4, "do": "click", "path": "/GameHUD/Objective/Play"},
         dict(LOOK, t=T), {"t": T + 0.1, "do": "click", "path": AIM}, dict(LOOK, t=T + 1.9),
         {"t": T + 2.0, "do": "screenshot", "file": shots + ".aimed.png"}]
    if fire:
        # The shot, then the scope rises again by itself; the same aim once it is up.
        s += [{"t": T + 2.1, "do": "click", "path": FIRE}, dict(LOOK, t=T + 5.2),
              {"t": T + 5.3, "do": "screenshot", "file": shots + ".after.png"}]
    return s


def changed(a, b, box, by=40):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if max(abs(p - q) for p, q in zip(a[y][x], b[y][x])) > by)


def main():
    xvfb = shutil.which("xvfb-run")
    if not xvfb:
        print("SKIP: no xvfb-run; the shot picture test needs a virtual X server")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as d:
        env = window_env(SDL_AUDIODRIVER="dummy")

        def play(name, prefs, fire):
            base = os.path.join(d, name)
            s = steps(base, fire)
            try:
                _, _, stderr = window_run(BIN, d, name, s, round((s[-1]["t"] + 0.1) / DT), DT, size=(WIDTH, HEIGHT),
                                          prefs=prefs, screenshot=False, env=env)
            except RuntimeError as e:
                failures.append(str(e))
                return {}
            failures.extend(f"{name}: logged {line}" for line in logged_errors(stderr))
            return {k: read_png(base + f".{k}.png")[2] for k in (("aimed", "after") if fire else ("aimed",))
                    if os.path.exists(base + f".{k}.png")}

        duplex = play("duplex", os.path.join(d, "duplex.sqlite3"), True)
        prefs = os.path.join(d, "dot.sqlite3")
        seed(prefs, "UnlockScope03", "int", 1)
        seed(prefs, "PlayerChooseSnipeMirrorID", "int", 2)
        dot = play("dot", prefs, False)
        if "aimed" not in duplex or "after" not in duplex or "aimed" not in dot:
            failures.append("a picture is missing")
        else:
            cx, cy = WIDTH // 2, HEIGHT // 2
            aimed = duplex["aimed"]
            # A tube: black in the corners and at the sides, the lens lit in the middle.
            for x, y in ((150, cy), (490, cy), (150, 320), (470, 40)):
                if max(aimed[y][x]) > 24:
                    failures.append(f"aimed: ({x}, {y}) is {aimed[y][x]}, not the dark tube")
            if max(aimed[cy - 60][cx + 45]) < 80:
                failures.append(f"aimed: the lens is dark inside its rim {aimed[cy - 60][cx + 45]}")
            # The sights differ where the reticles do: the dot is red at the centre, the cross is not.
            centre = (cx - 6, cy - 6, cx + 6, cy + 6)
            red = lambda rows: sum(1 for y in range(centre[1], centre[3]) for x in range(centre[0], centre[2])
                                   if rows[y][x][0] > 190 and rows[y][x][1] < 110 and rows[y][x][2] < 110)
            if red(dot["aimed"]) < 6 or red(aimed) > red(dot["aimed"]) // 3:
                failures.append(f"reticles: red pixels at the centre {red(aimed)} (cross) and {red(dot['aimed'])} (dot)")
            if changed(aimed, dot["aimed"], (cx - 100, cy - 3, cx - 40, cy + 3)) < 20:
                failures.append("reticles: the cross's left post does not show against the dot sight")
            # The hole: where the reticle's centre was at the shot, and nowhere else in the lens.
            at_hit = changed(aimed, duplex["after"], centre)
            away = changed(aimed, duplex["after"], (cx + 30, cy + 30, cx + 60, cy + 60))
            if at_hit < 4 or away > 2:
                failures.append(f"hole: {at_hit} pixels changed where the bullet hit, {away} away from it")
    for f in failures:
        print("FAIL:", f)
    print("shot pictures e2e:", "ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
