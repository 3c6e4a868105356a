#!/usr/bin/env python3
"""The advertising layer in the real binary: start-up to the menu with the simulated
networks, placements asked for by script, and what --state-out, the analytics file and the
log say (with --verbose, so the layer's own lines are there to be read). No identifier from
content/settings/ads.json may appear in any of them."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
SETTINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "settings", "ads.json")


def identifiers():
    with open(SETTINGS) as f:
        networks = json.load(f)["networks"]
    return [v for n in networks.values() for k, v in n.items()
            if k in ("appKey", "interstitial", "banner", "rewarded") and len(v) > 4]


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "ads.json")
        state = os.path.join(d, "state.json")
        prefs = os.path.join(d, "prefs.sqlite3")
        # By 3 s every network has filled once (the slowest takes 2 s after the menu's start).
        steps = [{"t": 3.0, "do": "show_ad", "placement": "showPauseAdd"},      # D first
                 {"t": 3.1, "do": "show_ad", "placement": "showSelectionAdd"},  # C first
                 {"t": 3.2, "do": "show_ad", "placement": "showFailAdd"},       # B first
                 {"t": 6.0, "do": "show_ad", "placement": "Hidebanner"}]
        with open(script, "w") as f:
            json.dump(steps, f)
        r = subprocess.run([BIN, "--headless", "--frames", "140", "--fixed-dt", "0.05", "--seed", "3",
                            "--prefs", prefs, "--script", script, "--state-out", state, "--verbose"],
                           capture_output=True, text=True, timeout=120)
        expect("exit code", r.returncode, 0)
        log = r.stdout + r.stderr
        errors = [line for line in log.splitlines() if line.startswith("error")]
        expect("error lines", errors, [])
        with open(state) as f:
            s = json.load(f)
        ads = s.get("ads", {})
        expect("scene", s.get("scene"), "Level")
        expect("layer started", (ads.get("present"), ads.get("started")), (True, True))
        expect("shown", ads.get("shown"), [{"placement": "showPauseAdd", "network": "D"},
                                           {"placement": "showSelectionAdd", "network": "C"},
                                           {"placement": "showFailAdd", "network": "B"}])
        expect("banner", ads.get("banner"), {"position": "Top", "loaded": True, "visible": False})

        with open(os.path.join(d, "analytics.jsonl")) as f:
            events = [json.loads(line)["event"] for line in f]
        for name in ("NetworkB_Inter_Loaded", "NetworkB_Inter_Showed", "NetworkD_Inter_Showed"):
            if name not in events:
                failures.append(f"analytics event {name} missing from {events}")

        with open(state) as f:
            state_text = f.read()
        for secret in identifiers():
            if secret in log:
                failures.append(f"identifier {secret!r} logged")
            if secret in state_text:
                failures.append(f"identifier {secret!r} in --state-out")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
