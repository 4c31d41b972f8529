"""Piece kinds of the level generator beyond the basic ones, one module each.

A module here is found by name (modules starting with "_" and shape.py are not kinds) and may define:

    WORDS = {"word": parse}         parse(words, where) -> item; raise shape.LayoutError on a bad line
    def objects(items, level)       the scene objects for the level's items, a list of (word, item) in the
                                    order written; `level` is the generator's level record
    def points(items)               (x, y) points the camera bounds and the kill zone should cover
    TEMPLATES = {"Name": {...}}     templates written to assets/Resources/Prefabs/Name.json
"""

import importlib
import pkgutil

KINDS = []  # the modules, in name order
WORDS = {}  # layout word -> module

for _info in sorted(pkgutil.iter_modules(__path__), key=lambda m: m.name):
    if _info.name.startswith("_") or _info.name == "shape":
        continue
    _module = importlib.import_module(f"{__name__}.{_info.name}")
    KINDS.append(_module)
    for _word in getattr(_module, "WORDS", {}):
        if _word in WORDS:
            raise RuntimeError(f"level piece '{_word}' is defined by {WORDS[_word].__name__} and {_module.__name__}")
        WORDS[_word] = _module
