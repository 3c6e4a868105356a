#!/usr/bin/env python3
"""The log from start-up to the menu: by default the ad layer's running lines stay out of it and
--verbose brings them in; the log file (--log, else $XDG_STATE_HOME/farshot/farshot.log) holds
the very lines stderr shows, and one that cannot be written is one error line and the game runs."""
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
AD_LINE = "AdvertisingScript:"
LEAK_SUMMARY = "-----------------------------------------------------\nSuppressions used:"


def run(d, name, extra, env=None):
    r = subprocess.run([BIN, "--headless", "--frames", "70", "--fixed-dt", "0.05", "--seed", "1",
                        "--prefs", os.path.join(d, name + ".sqlite3")] + extra,
                       capture_output=True, text=True, timeout=120, env=env)
    if r.returncode != 0:
        raise RuntimeError(f"{name} exited {r.returncode}: {r.stderr[-800:]}")
    # Under the sanitizers the leak checker adds its suppression summary after the game's last line.
    return r.stderr.split(LEAK_SUMMARY, 1)[0]


def main():
    failures = []

    def expect(what, got, want):
        if got != want:
            failures.append(f"{what}: {got!r} != {want!r}")

    with tempfile.TemporaryDirectory() as d:
        quiet_log = os.path.join(d, "quiet.log")
        quiet = run(d, "quiet", ["--log", quiet_log])
        expect("no ad lines by default", AD_LINE in quiet, False)
        with open(quiet_log) as f:
            expect("the log file holds stderr's lines", f.read(), quiet)

        loud_log = os.path.join(d, "loud.log")
        loud = run(d, "loud", ["--log", loud_log, "--verbose"])
        expect("--verbose: ad lines", AD_LINE in loud, True)
        with open(loud_log) as f:
            expect("--verbose: the log file holds them too", f.read(), loud)

        env = dict(os.environ, XDG_STATE_HOME=os.path.join(d, "state"))
        shown = run(d, "xdg", [], env)
        with open(os.path.join(d, "state", "farshot", "farshot.log")) as f:
            expect("the default log file under XDG_STATE_HOME", f.read(), shown)

        blocked = os.path.join(d, "blocked")
        open(blocked, "w").close()
        out = run(d, "blocked", ["--log", os.path.join(blocked, "x.log")])
        said = [line for line in out.splitlines() if line.startswith("error: log file:")]
        expect("an unwritable log file is one line", len(said), 1)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
