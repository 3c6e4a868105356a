#!/usr/bin/env python3
"""scripts/gallery as everyone uses it, on a small tour: the menu's screens at one size, taken
by "screenshot" script steps along the player's path. Each named picture is written at the
asked size, and every screen differs from the others (a tab that does not switch would leave
two equal pictures). Skips without Xvfb."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

BIN = sys.argv[1]
GALLERY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "gallery")
SHOTS = ["loading", "menu_levels", "menu_hunt", "menu_battle", "menu_arsenal", "menu_store", "settings"]
SKIP = 77


def pixels(path):
    """(width, height, decompressed image data) of a PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            size = struct.unpack(">II", data[pos + 8:pos + 16])
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return size[0], size[1], zlib.decompress(idat)


def main():
    if not shutil.which("Xvfb"):
        print("SKIP: no Xvfb; the gallery needs a virtual X server")
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
        asan = os.environ.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"  # Mesa's, not ours
        r = subprocess.run([sys.executable, GALLERY, d, "--only", "menus", "--sizes", "1024x768", "--bin", BIN],
                           capture_output=True, text=True, timeout=280, env=env)
        if r.returncode != 0:
            failures.append(f"gallery exited {r.returncode}: {r.stdout}{r.stderr}")
        seen = {}
        for name in SHOTS:
            path = os.path.join(d, "1024x768", name + ".png")
            if not os.path.exists(path):
                failures.append(f"{name}: no picture")
                continue
            w, h, data = pixels(path)
            if (w, h) != (1024, 768):
                failures.append(f"{name}: {w}x{h}, not 1024x768")
            if data in seen:
                failures.append(f"{name}: the same picture as {seen[data]}")
            seen.setdefault(data, name)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
