#!/usr/bin/env python3
"""Checks that the generated files in assets/ are what their generators write today.

Runs the scene and data generators in a scratch copy of tools/ and assets/ and compares the copy with the
checked-in tree, file by file. Prints each file that differs, is missing or is new, and exits 1 if any
does. (The level scenes and the placeholder art have checks of their own.)"""

import filecmp
import pathlib
import shutil
import subprocess
import sys
import tempfile

REPO = pathlib.Path(__file__).resolve().parent.parent
GENERATORS = ["gen_menu_assets.py", "gen_shop_assets.py", "gen_select_scenes.py", "gen_boss_scenes.py"]


def files(root):
    return {p.relative_to(root) for p in root.rglob("*") if p.is_file()}


def main():
    with tempfile.TemporaryDirectory() as scratch:
        copy = pathlib.Path(scratch)
        shutil.copytree(REPO / "tools", copy / "tools")
        shutil.copytree(REPO / "assets", copy / "assets")
        for generator in GENERATORS:
            run = subprocess.run([sys.executable, str(copy / "tools" / generator)], cwd=copy,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{generator} failed:\n{run.stdout}{run.stderr}")
                return 1
        ours, theirs = files(REPO / "assets"), files(copy / "assets")
        problems = [f"assets/{p}: written by the generators but not checked in" for p in sorted(theirs - ours)]
        problems += [f"assets/{p}: differs from what the generators write"
                     for p in sorted(ours & theirs)
                     if not filecmp.cmp(REPO / "assets" / p, copy / "assets" / p, shallow=False)]
    for line in problems:
        print(line)
    if problems:
        print("run " + ", ".join(f"tools/{g}" for g in GENERATORS) + " and check in what they write")
        return 1
    print("generated assets: up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
