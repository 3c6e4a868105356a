#!/usr/bin/env python3
"""The engine stands alone: its test binary holds no game symbol, and no game source includes
a library that only the engine may use (SDL, OpenGL, Bullet, Recast/Detour, SQLite, ...).

usage: engine_walls.py SOURCE_DIR ENGINE_TEST_BINARY [MORE_ENGINE_BINARIES...]
"""
import pathlib
import re
import subprocess
import sys

# Headers of the libraries behind the engine's API. glm and nlohmann-json are part of that API.
PLATFORM_INCLUDE = re.compile(
    r'^\s*#\s*include\s*[<"]\s*(SDL2?/|SDL[_.]|epoxy/|GL/|btBullet|bullet/|BulletCollision/|LinearMath/|'
    r'Recast|Detour|recastnavigation/|sqlite3|fontconfig/|CLI/|librsvg/|unibreak|linebreak\.h|tiny_gltf|imgui)[^\n]*',
    re.M)
GAME_NAMESPACE = "farshot::"


def game_sources(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        if path.relative_to(src).parts[0] == "engine":
            continue
        yield path


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1])
    problems = []
    for path in game_sources(root / "src"):
        for m in PLATFORM_INCLUDE.finditer(path.read_text(encoding="utf-8", errors="replace")):
            line = path.read_text(encoding="utf-8", errors="replace").count("\n", 0, m.start()) + 1
            problems.append(f"{path.relative_to(root)}:{line}: includes a library only the engine may use "
                            f"({m.group(0).strip()}); ask the engine for the call instead")
    for binary in argv[2:]:
        out = subprocess.run(["nm", "-C", "--defined-only", binary], capture_output=True, text=True, check=True).stdout
        game = [line for line in out.splitlines() if GAME_NAMESPACE in line]
        if game:
            problems.append(f"{binary}: {len(game)} game symbols in an engine-only binary, e.g. {game[0].split()[-1]}")
    for p in problems:
        print(p)
    print("engine walls: " + ("broken" if problems else "standing"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
