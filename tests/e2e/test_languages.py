#!/usr/bin/env python3
"""Languages along the player's path from start-up: the menu speaks the device's language on a
fresh store; Settings' language button switches every label at once, stores the choice, and the
next start shows the stored language whatever the device says; switching back restores English."""
import os
import sys
import tempfile

from playthrough import prefs_of, run

BIN = sys.argv[1]
DT = 0.05
SETTINGS = "/Canvas/Settings"
MENU = 1.6  # start-up and loading are over


def shown(state):
    """path -> text of every label the screen report saw drawn."""
    return {t["path"]: t["text"] for t in state["screen"]["texts"]}


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: got {got!r}, want {want!r}")

    with tempfile.TemporaryDirectory() as d:
        # A Chinese device on its first start: Chinese everywhere, nothing stored for it.
        prefs = os.path.join(d, "zh.sqlite3")
        state, _ = run(BIN, d, "zh_device", [], MENU + 0.5, prefs, DT, extra=["--lang", "zh-CN"])
        labels = shown(state)
        expect("zh device: the battle tab", labels.get("/Canvas/TabBar/TabBattle/Name"), "对战")
        expect("zh device: nothing stored", prefs_of(prefs).get("Language"), None)

        # An English device switches to Chinese in Settings: at once, and stored.
        prefs = os.path.join(d, "en.sqlite3")
        switch = [{"t": MENU, "do": "click", "path": "/Canvas/TopBar/SettingButton"},
                  {"t": MENU + 0.3, "do": "click", "path": SETTINGS + "/Language"}]
        state, _ = run(BIN, d, "before", [switch[0]], MENU + 0.6, prefs, DT, extra=["--lang", "en"])
        labels = shown(state)
        expect("en device: the settings title", labels.get(SETTINGS + "/Title"), "Settings")
        expect("en device: the language button", labels.get(SETTINGS + "/Language/Value"), "English")
        state, _ = run(BIN, d, "switch", switch, MENU + 0.6, prefs, DT, extra=["--lang", "en"])
        labels = shown(state)
        expect("switched: the settings title", labels.get(SETTINGS + "/Title"), "设置")
        expect("switched: the language button", labels.get(SETTINGS + "/Language/Value"), "简体中文")
        expect("switched: the tab behind", labels.get("/Canvas/TabBar/TabBattle/Name"), "对战")
        expect("switched: stored", prefs_of(prefs).get("Language"), "ChineseSimplified")

        # The next start shows the stored language, whatever the device says; a level too.
        to_level = [{"t": MENU, "do": "click", "path": "/Canvas/TabBar/TabLevels"},
                    {"t": MENU + 0.2, "do": "click", "path": "/Canvas/Screens/GameLevelList/Carousel/Groups/Group0/Level1"},
                    {"t": MENU + 0.4, "do": "click", "path": "/Canvas/Screens/GameLevelList/Info/PlayButton"}]
        state, _ = run(BIN, d, "restart", to_level, MENU + 3.0, prefs, DT, extra=["--lang", "en"])
        expect("restarted: the scene", state.get("scene"), "Scene01")
        texts = set(shown(state).values())
        if "开始" not in texts:
            failures.append(f"restarted: the objective panel's play button is not in Chinese: {sorted(texts)}")

        # Back to English, stored as such.
        state, _ = run(BIN, d, "back", switch, MENU + 0.6, prefs, DT, extra=["--lang", "zh-CN"])
        labels = shown(state)
        expect("back: the settings title", labels.get(SETTINGS + "/Title"), "Settings")
        expect("back: stored", prefs_of(prefs).get("Language"), "English")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
