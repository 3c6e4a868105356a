#!/usr/bin/env python3
"""Installed like a desktop game: `cmake --install` of this build into a temporary prefix gives
bin/farshot, share/farshot with the generated art and sound, a desktop entry that
desktop-file-validate accepts, the icon in the hicolor theme and AppStream metadata. The
installed program, started from another folder with no FARSHOT_CONTENT, finds its content and
plays from the start-up scene into the menu; a copy with no content anywhere says so and exits
non-zero. Under Xvfb the installed program's window carries the game's icon. The command line
takes --version, --help (a line per option) and --option=value forms."""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
BUILD = os.path.dirname(os.path.abspath(BIN))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    failures = []
    skipped = []
    env = {k: v for k, v in os.environ.items() if k != "FARSHOT_CONTENT"}
    with tempfile.TemporaryDirectory() as d:
        prefix = os.path.join(d, "prefix")
        r = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], capture_output=True, text=True,
                           timeout=240)
        if r.returncode != 0:
            print("FAIL: cmake --install exited", r.returncode, r.stderr[-1500:])
            return 1
        exe = os.path.join(prefix, "bin", "farshot")
        share = os.path.join(prefix, "share")
        for rel in ("farshot/scenes/Init.scene.json", "farshot/scenes/Level.scene.json",
                    "farshot/resources/Sound/Fire.wav", "farshot/resources/Music/Menu.wav",
                    "farshot/resources/Textures/UI/Fire.png", "applications/org.farshot.Farshot.desktop",
                    "metainfo/org.farshot.Farshot.metainfo.xml"):
            if not os.path.isfile(os.path.join(share, rel)):
                failures.append(f"not installed: share/{rel}")
        for size in (48, 128, 256):
            icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", "farshot.png")
            if not os.path.isfile(icon) or png_size(icon) != (size, size):
                failures.append(f"hicolor icon {size}x{size}: {png_size(icon) if os.path.isfile(icon) else 'missing'}")
        if not os.access(exe, os.X_OK):
            failures.append("bin/farshot is not installed as a program")

        r = subprocess.run(["desktop-file-validate", os.path.join(share, "applications", "org.farshot.Farshot.desktop")],
                           capture_output=True, text=True)
        if r.returncode != 0 or r.stdout.strip():
            failures.append(f"desktop-file-validate: rc {r.returncode}: {r.stdout}{r.stderr}")
        if shutil.which("appstreamcli"):
            r = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain",
                                os.path.join(share, "metainfo", "org.farshot.Farshot.metainfo.xml")],
                               capture_output=True, text=True)
            if r.returncode != 0:
                failures.append(f"appstreamcli validate: rc {r.returncode}: {r.stdout}{r.stderr}")

        # Started from an unrelated folder, as a desktop launcher would.
        elsewhere = os.path.join(d, "elsewhere")
        os.mkdir(elsewhere)
        state = os.path.join(d, "installed.json")
        r = subprocess.run([exe, "--headless", "--frames=150", "--fixed-dt=0.0166667", "--seed=1",
                            f"--prefs={os.path.join(d, 'p.sqlite3')}", f"--state-out={state}"],
                           cwd=elsewhere, env=env, capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            failures.append(f"installed program exited {r.returncode}: {r.stderr[-800:]}")
        else:
            s = json.load(open(state))
            if s.get("scene") != "Level" or s.get("frames") != 150:
                failures.append(f"installed program: scene {s.get('scene')!r} after {s.get('frames')} frames")
            if os.path.realpath(s["app"]["content"]) != os.path.realpath(os.path.join(share, "farshot")):
                failures.append(f"installed program read its content from {s['app']['content']}")

        # The same program with no content anywhere: one clear line, non-zero exit.
        lonely = os.path.join(d, "lonely")
        os.mkdir(lonely)
        shutil.copy(exe, lonely)
        r = subprocess.run([os.path.join(lonely, "farshot"), "--headless", "--frames", "5"], cwd=lonely, env=env,
                           capture_output=True, text=True, timeout=60)
        if r.returncode == 0 or r.returncode < 0 or "no content folder found" not in r.stderr:
            failures.append(f"no content: rc {r.returncode}, stderr {r.stderr!r}")
        r = subprocess.run([exe, "--headless", "--frames", "5", "--content", os.path.join(d, "nothing")],
                           cwd=elsewhere, env=env, capture_output=True, text=True, timeout=60)
        if r.returncode != 1 or "--content" not in r.stderr:
            failures.append(f"--content of a missing folder: rc {r.returncode}, stderr {r.stderr!r}")

        # The command line.
        r = subprocess.run([exe, "--version"], capture_output=True, text=True, env=env, timeout=30)
        if r.returncode != 0 or not r.stdout.startswith("farshot ") or len(r.stdout.split()) != 2:
            failures.append(f"--version: rc {r.returncode}, {r.stdout!r}")
        r = subprocess.run([exe, "--help"], capture_output=True, text=True, env=env, timeout=30)
        lines = r.stdout.splitlines()
        for opt in ("--headless", "--frames", "--fixed-dt", "--seed", "--prefs", "--scene", "--size", "--lang",
                    "--content", "--now", "--offline", "--script", "--state-out", "--screenshot",
                    "--draw-shots-only", "--check", "--version", "--help"):
            if sum(1 for line in lines if line.lstrip().startswith(opt) or f",{opt}" in line) != 1:
                failures.append(f"--help has no line of its own for {opt}")
        for args, want in ((["--lang=zh"], 0), (["--size=640x480"], 0), (["--frames=ten"], 2),
                           (["--size=640"], 2), (["--frames"], 2), (["--bogus=1"], 2), (["stray"], 2)):
            r = subprocess.run([exe, "--headless", "--frames", "3", *args], cwd=elsewhere, env=env,
                               capture_output=True, text=True, timeout=60)
            if r.returncode != want:
                failures.append(f"{args}: rc {r.returncode} (want {want}), stderr {r.stderr[-300:]!r}")
            if want == 2 and len([line for line in r.stderr.splitlines() if line.startswith("farshot: ")]) != 1:
                failures.append(f"{args}: not one clear line: {r.stderr!r}")
        r = subprocess.run([exe, "--headless", "--frames=3", "--lang=zh", f"--state-out={state}"], cwd=elsewhere,
                           env=env, capture_output=True, text=True, timeout=60)
        lang = json.load(open(state))["app"]["language"] if r.returncode == 0 else r.stderr
        if not str(lang).startswith("Chinese"):
            failures.append(f"--lang=zh ran in {lang!r}")

        # The window's icon, under a virtual X server.
        if not shutil.which("xvfb-run"):
            skipped.append("no xvfb-run: the window icon was not checked")
        else:
            wstate = os.path.join(d, "window.json")
            # Closing a GL context makes Mesa drop a few allocations; the window run's leak check
            # would only see those (our own leaks are caught by the headless runs).
            asan = env.get("ASAN_OPTIONS", "")
            wenv = {**env, "LIBGL_ALWAYS_SOFTWARE": "1", "ASAN_OPTIONS": (asan + ":" if asan else "") + "detect_leaks=0"}
            r = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", exe, "--frames", "20",
                                "--fixed-dt", "0.0166667", "--size", "640x360",
                                f"--prefs={os.path.join(d, 'w.sqlite3')}", f"--state-out={wstate}"],
                               cwd=elsewhere, env=wenv, capture_output=True,
                               text=True, timeout=180)
            if r.returncode != 0:
                failures.append(f"window run exited {r.returncode}: {r.stderr[-800:]}")
            elif not json.load(open(wstate)).get("window", {}).get("icon"):
                failures.append(f"the window has no icon: {r.stderr[-500:]}")

    for f in failures:
        print("FAIL:", f)
    if failures:
        return 1
    for s in skipped:
        print("SKIP:", s)
    return 77 if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
