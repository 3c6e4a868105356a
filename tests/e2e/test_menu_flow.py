#!/usr/bin/env python3
"""The menu's frame as a new player meets it, from the start-up scene "Init" with a fresh
store: the control-scheme list opens and Touch, once chosen, is stored and played with in
the level; the experience bar counts up towards the first level; the first level tile sits
inside the carousel; the store's purchase notice goes away by itself and on a tab switch; a
scene that cannot be loaded through the loading screen brings the player back to the menu;
the tabs ask for the menu operations' ad placements (once per screen opened) and the settings'
link button opens the link the scene gives it; the store's free-gold video pays once watched."""
import json
import os
import subprocess
import sys
import tempfile

from playthrough import prefs_of

BIN = sys.argv[1]
DT = 1 / 60
SETTINGS = "/Canvas/Settings"
LIST = "/Canvas/Screens/GameLevelList"


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        count = [0]

        def run(steps, seconds):
            """Plays from Init for `seconds` with the steps; returns (state, stderr, prefs path)."""
            count[0] += 1
            prefs = os.path.join(d, f"p{count[0]}.sqlite3")
            script = os.path.join(d, f"s{count[0]}.json")
            state = os.path.join(d, f"state{count[0]}.json")
            with open(script, "w") as f:
                json.dump(steps, f)
            r = subprocess.run([BIN, "--headless", "--frames", str(int(seconds / DT)), "--fixed-dt", str(DT),
                                "--seed", "1", "--prefs", prefs, "--script", script, "--state-out", state],
                               capture_output=True, text=True, timeout=120)
            if r.returncode != 0:
                failures.append(f"run {count[0]} exited {r.returncode}: {r.stderr[-800:]}")
                return {}, r.stderr, prefs
            refused = [line for line in r.stderr.splitlines() if ": step " in line]
            if refused:
                failures.append(f"run {count[0]}: a script step was refused: {refused}")
            with open(state) as f:
                return json.load(f), r.stderr, prefs

        def stored(prefs, key):
            return prefs_of(prefs).get(key)

        # Settings: the list opens, Touch is chosen, stored, and the level plays the touch scheme.
        choose = [{"t": 2.0, "do": "click", "path": "/Canvas/TopBar/SettingButton"},
                  {"t": 2.2, "do": "click", "path": SETTINGS + "/Scheme"}]
        s, err, _ = run(choose, 2.5)
        panel = (s.get("menu") or {}).get("settingsPanel") or {}
        expect("scheme list open", panel.get("schemeListOpen"), True)
        expect("scheme shown before the choice: the desktop's own", panel.get("scheme"), "Mouse and keyboard")
        if "cannot open" in err:
            failures.append(f"the scheme list refused to open: {err}")
        choose += [{"t": 2.4, "do": "click", "path": SETTINGS + "/Scheme/Dropdown List/Item 0: Touch"},
                   {"t": 2.6, "do": "click", "path": SETTINGS + "/CloseButton"}]
        s, _, prefs = run(choose, 3.0)
        panel = (s.get("menu") or {}).get("settingsPanel") or {}
        expect("scheme after the choice", (panel.get("scheme"), panel.get("schemeListOpen"), panel.get("shown")),
               ("Touch", False, False))
        expect("scheme stored", stored(prefs, "GameOperatingType"), 0)
        play = choose + [{"t": 2.8, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                         {"t": 3.0, "do": "click", "path": LIST + "/Carousel/Groups/Group0/Level1"},
                         {"t": 3.2, "do": "click", "path": LIST + "/Info/PlayButton"}]
        s, _, _ = run(play, 4.5)
        expect("level played", ((s.get("match") or {}).get("level") or {}).get("object"), "Level1")
        expect("level's scheme", (s.get("settings") or {}).get("gameOperatingType"), "Touch")
        expect("button controls in the touch scheme", (s.get("menu") or {}).get("operatingButtonsShown"), False)

        # The picture beside each switch says what the switch says.
        mute = [{"t": 2.0, "do": "click", "path": "/Canvas/TopBar/SettingButton"},
                {"t": 2.3, "do": "click", "path": SETTINGS + "/Sound"}]
        s, _, _ = run(mute, 2.6)
        panel = (s.get("menu") or {}).get("settingsPanel") or {}
        expect("sound switch and the pictures", (panel.get("sound"), panel.get("soundIcon"), panel.get("musicIcon")),
               (False, "off", "on"))

        # Experience: 200 of the 300 the first level needs fills two thirds of the bar.
        s, _, _ = run([{"t": 2.0, "do": "profile_set", "field": "exp", "value": 200}], 2.3)
        top = (s.get("menu") or {}).get("topBar") or {}
        expect("top bar after 200 experience", (top.get("level"), top.get("exp")), ("1", "200/300"))
        if abs((top.get("expBar") or 0) - 2 / 3) > 1e-3:
            failures.append(f"experience bar {top.get('expBar')!r}, expected 2/3")

        # Level tiles: the first group's tiles and the selection mark lie inside the carousel.
        s, _, _ = run([{"t": 2.0, "do": "click", "path": "/Canvas/TabBar/TabLevels"}], 2.5)
        levels = (s.get("menu") or {}).get("levelList") or {}
        frame = levels.get("carousel")
        boxes = [(i["name"], i["rect"]) for i in levels.get("icons", []) if i["name"] in ("Level1", "Level2", "Level3")]
        boxes.append(("selection mark", levels.get("flash")))
        expect("tiles reported", len(boxes), 4)
        for name, r in boxes:
            if not frame or not r or r["x"] < frame["x"] or r["x"] + r["width"] > frame["x"] + frame["width"]:
                failures.append(f"{name} at {r} is cut by the carousel {frame}")

        # Purchase notice: shown after the purchase, gone 3 s later, and gone at once on a tab switch.
        buy = [{"t": 2.0, "do": "profile_set", "field": "gold", "value": 1000},
               {"t": 2.1, "do": "click", "path": "/Canvas/TabBar/TabStore"},
               {"t": 2.3, "do": "click", "path": "/Canvas/Screens/Store/Boosters/Item0/BuyButton"}]
        for name, extra, seconds, shown in (
                ("just bought", [], 2.5, True),
                ("3 s later", [], 5.5, False),
                ("after a tab switch", [{"t": 2.5, "do": "click", "path": "/Canvas/TabBar/TabArsenal"}], 2.7, False)):
            s, _, _ = run(buy + extra, seconds)
            tips = (s.get("menu") or {}).get("tips") or {}
            expect(f"notice {name}", (tips.get("shown"), tips.get("text")), (shown, "Purchase success!"))

        # A trip through the loading screen to a scene that does not exist ends back in the menu.
        s, err, _ = run([{"t": 2.0, "do": "load_via_loading", "scene": "NoSuchScene"}], 4.0)
        expect("after a failed load", s.get("scene"), "Level")
        lines = [line for line in err.splitlines() if "NoSuchScene" in line]
        expect("lines about the failed load", len(lines), 2)  # why it failed, where the player went
        if not any("back to 'Level'" in line for line in lines):
            failures.append(f"no line says where the player went: {lines}")

        # Menu operations on the tabs: each screen opened asks for its placement, a click on the
        # screen already shown asks for nothing; the coin button opens the store the same way.
        tabs = ["TabLevels", "TabLevels", "TabStore", "TabBattle", "TabArsenal", "TabHunt"]
        steps = [{"t": 2.0 + 0.3 * i, "do": "click", "path": "/Canvas/TabBar/" + t} for i, t in enumerate(tabs)]
        steps.append({"t": 4.0, "do": "click", "path": "/Canvas/TopBar/CoinButton"})
        s, _, _ = run(steps, 4.3)
        expect("placements asked for by the menu", (s.get("ads") or {}).get("requested"),
               ["showSelectionAdd", "showStoreSceneAdd", "showMainMenuAdd", "showSelectionAdd", "showSelectionAdd",
                "showStoreSceneAdd"])
        expect("tab after the coin button", (s.get("menu") or {}).get("tab"), "Store")

        # The link button in the settings hands the scene's link to the browser (logged headless).
        s, err, _ = run([{"t": 2.0, "do": "click", "path": "/Canvas/TopBar/SettingButton"},
                         {"t": 2.3, "do": "click", "path": SETTINGS + "/LinkButton"}], 2.5)
        link = "https://farshot.example.com/privacy"
        expect("link opened", ((s.get("menu") or {}).get("sceneManager") or {}).get("lastOpenedLink"), link)
        if not any("openUrl: " + link in line for line in err.splitlines()):
            failures.append("the link was not handed to the browser launcher")

        # Free gold: a rewarded video (5 s) watched to its end pays 100 gold and counts one of today's ten.
        store = [{"t": 2.0, "do": "click", "path": "/Canvas/TabBar/TabStore"},
                 {"t": 2.5, "do": "click", "path": "/Canvas/Screens/Store/Boosters/VideoGold/WatchButton"}]
        s, _, _ = run(store, 2.7)
        offer = (s.get("menu") or {}).get("videoGold") or {}
        expect("free gold before the video ends", (offer.get("shown"), offer.get("reward"), offer.get("left"),
                                                   (s.get("profile") or {}).get("gold")), (True, "X100", "10", 0))
        s, _, prefs = run(store, 8.5)
        offer = (s.get("menu") or {}).get("videoGold") or {}
        expect("free gold after the video", (offer.get("left"), offer.get("lastTip"), (s.get("profile") or {}).get("gold")),
               ("9", "Free gold collected!", 100))
        expect("stored gold and video count", (stored(prefs, "PlayerGold"), stored(prefs, "Player_VideoGetGold")), (100, 1))

    for f in failures:
        print("FAIL", f)
    print(f"test_menu_flow: {'FAILED' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
