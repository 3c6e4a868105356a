#!/usr/bin/env python3
"""Motion along the player's path, from start-up on a fresh store: a tab's screen fades and
grows in while its tab's icon comes to its selected look; the settings panel comes in; the tip
banner fades in and out; in a level the hit text pops and fades, the complete screen's stars
pop one after the other and its rewards count up to their value; the pause screen comes in
while the game's clock stands still. Read from the "motion" section of --state-out (each
timeline's progress, its object's scale and canvas-group alpha), sampled by state_out steps."""
import json
import os
import sys
import tempfile

from playthrough import run, seed

BIN = sys.argv[1]
DT = 1 / 60
TABS = "/Canvas/TabBar/"
LEVELS = "/Canvas/Screens/GameLevelList"
MENU_AT = 1.6
STAR = "/GameHUD/Complete/Level/Stars/Star"


def sampled(d, name, steps, seconds, times, prefs=None):
    """Plays `steps`, writing a snapshot at each of `times`; the snapshots and the end state."""
    files = [os.path.join(d, f"{name}-{i}.json") for i in range(len(times))]
    snaps = [{"t": t, "do": "state_out", "file": f} for t, f in zip(times, files)]
    end, _ = run(BIN, d, name, steps + snaps, seconds, prefs or os.path.join(d, name + ".sqlite3"), DT)
    out = []
    for f in files:
        with open(f) as fh:
            out.append(json.load(fh))
    return out, end


def motion(state, path):
    return state.get("motion", {}).get(path)


def between(x):
    return 0 < x < 1


def main():
    failures = []

    def expect(what, ok, got=None):
        if not ok:
            failures.append(f"{what}" + (f": {got!r}" if got is not None else ""))

    with tempfile.TemporaryDirectory() as d:
        # A tab's screen and its icon: under way a few frames after the click, settled later.
        steps = [{"t": MENU_AT, "do": "click", "path": TABS + "TabHunt"},
                 {"t": MENU_AT + 0.8, "do": "click", "path": "/Canvas/TopBar/SettingButton"}]
        (tab_mid, tab_end, set_mid), end = sampled(
            d, "tab", steps, MENU_AT + 1.5, [MENU_AT + 0.08, MENU_AT + 0.6, MENU_AT + 0.86])
        hunt = motion(tab_mid, "/Canvas/Screens/Hunt") or {}
        expect("hunt screen comes in", hunt.get("playing") and between(hunt.get("progress", 0)), hunt)
        expect("hunt screen half faded", between(hunt.get("alpha", 1)) and hunt.get("scale", 1) < 1, hunt)
        icon = motion(tab_mid, TABS + "TabHunt/Icon") or {}
        expect("hunt tab's icon moving", icon.get("playing") and between(icon.get("progress", 0)), icon)
        hunt = motion(tab_end, "/Canvas/Screens/Hunt") or {}
        expect("hunt screen settled", hunt.get("progress") == 1 and hunt.get("alpha") == 1 and hunt.get("scale") == 1,
               hunt)
        icon = motion(tab_end, TABS + "TabHunt/Icon") or {}
        expect("hunt tab's icon at its selected size", icon.get("progress") == 1 and icon.get("scale") == 1, icon)
        settings = motion(set_mid, "/Canvas/Settings") or {}
        expect("settings comes in", settings.get("playing") and between(settings.get("alpha", 1)), settings)
        settings = motion(end, "/Canvas/Settings") or {}
        expect("settings settled", settings.get("alpha") == 1 and not settings.get("playing"), settings)

        # The tip banner (no gold for the first offer) fades in, holds, and fades out.
        prefs = os.path.join(d, "tip.sqlite3")
        seed(prefs, "PlayerGold", "int", 0)
        buy = MENU_AT + 0.4
        steps = [{"t": MENU_AT, "do": "click", "path": TABS + "TabStore"},
                 {"t": buy, "do": "click", "path": "/Canvas/Screens/Store/Boosters/Item0/BuyButton"}]
        snaps, _ = sampled(d, "tip", steps, buy + 2.2, [buy + 0.05, buy + 0.8, buy + 1.7, buy + 2.1], prefs)
        alphas = [(motion(s, "/Canvas/Tips") or {}).get("alpha") for s in snaps]
        shown = [s.get("menu", {}).get("tips", {}).get("shown") for s in snaps]
        expect("tip fades in", shown[0] and alphas[0] is not None and between(alphas[0]), (shown, alphas))
        expect("tip holds", shown[1] and alphas[1] == 1, (shown, alphas))
        expect("tip fades out", shown[2] and alphas[2] is not None and between(alphas[2]), (shown, alphas))
        expect("tip gone", shown[3] is False, (shown, alphas))

        # A level from the menu: three full-score shots, then the complete screen.
        into = [{"t": MENU_AT, "do": "click", "path": TABS + "TabLevels"},
                {"t": MENU_AT + 0.3, "do": "click", "path": f"{LEVELS}/Carousel/Groups/Group0/Level1"},
                {"t": MENU_AT + 0.6, "do": "click", "path": f"{LEVELS}/Info/PlayButton"},
                {"t": MENU_AT + 2.85, "do": "click", "path": "/GameHUD/Objective/Play"}]
        first = MENU_AT + 3.2
        shots = [{"t": first + 0.2 * i, "do": "book_shot", "ring": 10} for i in range(3)]
        times = [first + 0.05 * i for i in range(80)]
        snaps, end = sampled(d, "won", into + shots, first + 4.5, times)
        hit = [(motion(s, "/GameHUD/HUD/Hit") or {}) for s in snaps]
        hit_alpha = [h.get("alpha") for h in hit if h]
        expect("hit text pops in", any(h.get("scale", 1) > 1 and h.get("alpha", 0) > 0.5 for h in hit), hit[:6])
        expect("hit text fades", any(a is not None and between(a) for a in hit_alpha[6:]), hit_alpha)
        complete = [s for s in snaps if s.get("hud", {}).get("panel") == "complete"]
        expect("complete screen seen", len(complete) > 5, len(complete))
        if complete:
            def first_up(k):
                return next((i for i, s in enumerate(complete) if (motion(s, STAR + str(k)) or {}).get("scale", 0) > 0.5),
                            None)
            ups = [first_up(k) for k in range(3)]
            expect("stars pop one by one", None not in ups and ups[0] < ups[1] < ups[2], ups)
            coins = [s["hud"].get("completeCoinsText") for s in complete]
            values = [int(c[1:]) for c in coins if c and c.startswith("X")]
            final = end["hud"].get("completeCoinsText")
            expect("rewards count up", len(values) == len(coins) and values == sorted(values)
                   and any(0 < v < values[-1] for v in values), coins)
            expect("reward lands on its value", final == "X" + str(end["match"].get("rewardCoin")), final)
            expect("three stars won", end["hud"].get("completeStars") == 3, end["hud"].get("completeStars"))
            overlay = motion(complete[0], "/GameHUD/Complete") or {}
            expect("complete screen comes in", overlay.get("playing") and between(overlay.get("alpha", 1)), overlay)

        # The pause screen stops the clock but still comes in.
        pause = [{"t": first, "do": "click", "path": "/GameHUD/HUD/Pause"}]
        (mid,), end = sampled(d, "pause", into + pause, first + 0.8, [first + 0.05])
        p = motion(mid, "/GameHUD/Pause") or {}
        expect("pause comes in", p.get("playing") and between(p.get("alpha", 1)), p)
        p = motion(end, "/GameHUD/Pause") or {}
        expect("pause settled though the clock stands", end["shooter"]["timeScale"] == 0 and p.get("alpha") == 1, p)

    if failures:
        print("\n".join(failures))
        return 1
    print("motion: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
