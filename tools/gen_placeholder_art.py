#!/usr/bin/env python3
"""Writes the placeholder art of assets/: a PNG for every sprite the scenes, templates and game name
(with its descriptor, for world sprites, giving the size it is drawn at), and a synthesised WAV for
every clip. The drawings are in placeholder_art/looks.py, the sounds in placeholder_art/sounds.py; the
output is checked in, with placeholder_art/made.json recording what was made from what.

    tools/gen_placeholder_art.py                  writes the files and made.json
    tools/gen_placeholder_art.py --check          changes nothing; fails when a file is missing or was
                                                  changed since it was made, when the drawings changed
                                                  since, or when a scene or template names a sprite or
                                                  clip that has none (quick: it compares hashes)
    tools/gen_placeholder_art.py --check --full   the same, drawing everything again to compare
"""

import hashlib
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "placeholder_art"))

import looks  # noqa: E402
import raster  # noqa: E402
import sounds  # noqa: E402
from gen_boss_scenes import SPRITES as BOSS_SPRITES  # noqa: E402
from gen_shop_assets import DESCRIPTION, PICTURE  # noqa: E402

# The shop's pictures and cards, by path under Resources/; the boss battles' sprites, at their sizes.
RESOURCE_LOOKS = looks.character_looks(PICTURE, DESCRIPTION)
looks.LOOKS.update(looks.boss_looks(BOSS_SPRITES))

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"
RESOURCES = ASSETS / "Resources"
SOURCES = pathlib.Path(__file__).resolve().parent / "placeholder_art"
MADE = SOURCES / "made.json"


def sha(data):
    return hashlib.sha256(data).hexdigest()


def sources_hash():
    sources = b"".join((SOURCES / name).read_bytes() for name in ("raster.py", "looks.py", "sounds.py"))
    return sha(sources + json.dumps([PICTURE, DESCRIPTION, BOSS_SPRITES], sort_keys=True).encode())


def descriptor(path, size):
    """The descriptor of a world sprite: its image and the size it is drawn at. Sizes and keys that a
    descriptor already holds are kept, so a hand-tuned size or pivot survives a rebuild."""
    file = RESOURCES / "Sprite" / (path + ".json")
    d = {}
    if file.exists():
        try:
            d = json.loads(file.read_text())
        except ValueError:
            d = {}
    out = {"image": pathlib.PurePosixPath(path).name + ".png", "width": d.get("width", size[0]),
           "height": d.get("height", size[1]), "pixelsPerUnit": d.get("pixelsPerUnit", 100)}
    for key, value in d.items():
        out.setdefault(key, value)
    return json.dumps(out) + "\n"


def outputs():
    """Relative path under assets/ to the bytes it should hold."""
    files = {}
    for path, (_, _, size, _) in looks.LOOKS.items():
        files[f"Resources/Sprite/{path}.png"] = raster.encode_png(looks.render(path))
        if size:
            files[f"Resources/Sprite/{path}.json"] = descriptor(path, size).encode()
    for path, look in RESOURCE_LOOKS.items():
        files[f"Resources/{path}.png"] = raster.encode_png(looks.render_look(look))
    for name, wav in sounds.clips().items():
        files[f"Resources/Sound/{name}.wav"] = wav
    return files


def named_resources():
    """Every "Sprite/..." and "Sound/..." path that a scene or template names, with where."""
    named = {}
    sources = sorted((ASSETS / "scenes").glob("*.json")) + sorted((RESOURCES / "Prefabs").rglob("*.json"))

    def walk(value, where):
        if isinstance(value, dict):
            for v in value.values():
                walk(v, where)
        elif isinstance(value, list):
            for v in value:
                walk(v, where)
        elif isinstance(value, str) and re.match(r"^(Sprite|Sound)/", value):
            named.setdefault(value, where)
    for file in sources:
        walk(json.loads(file.read_text()), file.relative_to(ASSETS))
    return named


def same(relative, wanted, have):
    if relative.endswith(".png"):
        return raster.decode_png_pixels(wanted) == raster.decode_png_pixels(have)
    return wanted == have


def shows_a_picture(path):
    """Whether the sprite has an image of more than a pixel (its own PNG, or the one its descriptor names)."""
    png = RESOURCES / (path + ".png")
    descriptor_file = RESOURCES / (path + ".json")
    if not png.exists() and descriptor_file.exists():
        image = json.loads(descriptor_file.read_text()).get("image")
        png = descriptor_file.parent / image if isinstance(image, str) else None
    if not png or not png.exists():
        return False
    picture = raster.decode_png_pixels(png.read_bytes())
    return picture is not None and picture[0] * picture[1] > 1


def full_check():
    """Problems found by drawing everything again and comparing."""
    problems = []
    for relative, wanted in sorted(outputs().items()):
        file = ASSETS / relative
        if not file.exists():
            problems.append(f"missing: assets/{relative}")
        elif not same(relative, wanted, file.read_bytes()):
            problems.append(f"stale: assets/{relative}")
    return problems


def quick_check():
    """Problems found from the record of what was made, without drawing anything."""
    if not MADE.exists():
        return ["no record of the placeholder art (tools/placeholder_art/made.json)"]
    made = json.loads(MADE.read_text())
    problems = []
    if made.get("sources") != sources_hash():
        problems.append("the drawings or sounds in tools/placeholder_art changed since the art was made")
    for relative, digest in sorted(made.get("files", {}).items()):
        file = ASSETS / relative
        if not file.exists():
            problems.append(f"missing: assets/{relative}")
        elif sha(file.read_bytes()) != digest:
            problems.append(f"changed since it was made: assets/{relative}")
    return problems


def naming_problems(clip_names):
    problems = []
    for path, where in sorted(named_resources().items()):
        kind, _, rest = path.partition("/")
        if kind == "Sprite":
            found = rest in looks.LOOKS or shows_a_picture(path)
        else:
            found = rest in clip_names or (RESOURCES / (path + ".wav")).exists() or \
                (RESOURCES / (path + ".ogg")).exists()
        if not found:
            problems.append(f"{where} names {path}, which has no picture or sound: add it to tools/placeholder_art")
    return problems


def main():
    args = sys.argv[1:]
    if "--check" in args:
        problems = full_check() if "--full" in args else quick_check()
        problems += naming_problems(set(sounds.EFFECTS) | set(sounds.TUNES))
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print("run tools/gen_placeholder_art.py to remake the placeholder art", file=sys.stderr)
            return 1
        print("placeholder art: up to date")
        return 0
    files = outputs()
    for relative, content in files.items():
        file = ASSETS / relative
        file.parent.mkdir(parents=True, exist_ok=True)
        if not file.exists() or not same(relative, content, file.read_bytes()):
            file.write_bytes(content)
    made = {"sources": sources_hash(),
            "files": {relative: sha((ASSETS / relative).read_bytes()) for relative in sorted(files)}}
    MADE.write_text(json.dumps(made, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
