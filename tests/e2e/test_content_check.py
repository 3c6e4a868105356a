#!/usr/bin/env python3
"""farshot --check on a content folder whose files name a missing sprite, an absolute texture
path and a material file reaching out of resources/ with "..": one line each with the file,
the JSON path and the reason, and a non-zero exit; the shipped content passes."""
import json
import os
import subprocess
import sys
import tempfile

BIN = sys.argv[1]
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))


def check(folder):
    r = subprocess.run([BIN, "--check", "--content", folder], capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout + r.stderr


def main():
    failures = []
    with tempfile.TemporaryDirectory() as d:
        os.makedirs(os.path.join(d, "scenes"))
        os.makedirs(os.path.join(d, "resources", "materials"))
        scene = {"objects": [
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
                {"name": "Icon", "components": [{"type": "RectTransform"},
                                                {"type": "Image", "fields": {"sprite": {"sprite": "UI/Gone"}}}]}]},
            {"name": "Box", "components": [{"type": "MeshRenderer", "fields": {
                "textures": [{"name": "_MainTex", "texture": {"texture": "/etc/hostname"}}]}}]}]}
        with open(os.path.join(d, "scenes", "Bad.scene.json"), "w") as f:
            json.dump(scene, f)
        with open(os.path.join(d, "resources", "materials", "Out.material.json"), "w") as f:
            json.dump({"textures": {"_MainTex": "../../secret"}}, f)
        rc, out = check(d)
        if rc == 0:
            failures.append("a folder with problems passed the check")
        for line in [
            "scenes/Bad.scene.json: /objects/0/children/0/components/1/fields/sprite/sprite: missing sprite \"UI/Gone\"",
            "scenes/Bad.scene.json: /objects/1/components/0/fields/textures/0/texture/texture: resource name refused "
            "(absolute path)",
            "resources/materials/Out.material.json: /textures/_MainTex: texture name refused",
            "content check: 3 problems",
        ]:
            if line not in out:
                failures.append(f"missing line: {line}")
        if failures:
            failures.append("output:\n" + out)

    rc, out = check(CONTENT)
    if rc != 0:
        failures.append(f"the shipped content fails the check:\n{out}")

    if failures:
        print("\n".join(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
