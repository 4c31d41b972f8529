"""Jump items and their respawners.

    jump X Y              a double-jump item lying at (X, Y), taken once: with it held, two fingers down throw
                          the ball hard sideways (toward the first finger's side) and high; a touch on the other
                          side then brakes the throw, once
    upjump X Y            an up-jump item lying at (X, Y), taken once: two fingers down give a short hop straight
                          up from wherever the ball is
    jumps X Y SPAN        a double-jump item at (X, Y) that its respawner puts back SPAN seconds after any
                          double-jump pickup in the level
    upjumps X Y SPAN      the same for an up-jump item

The ball sets all its double-jump respawn flags on every double-jump pickup (and both up-jump flags on every
up-jump pickup); each one-mark respawner watches one flag, so a level holds at most two respawners of each
kind, the second watching the other flag. The respawners place their first item themselves at the start; the
item templates are written to Prefabs/.
"""

from level_pieces.shape import LayoutError, mark, numbers, plain

RADIUS = 0.35

# word: (template, item tag, sprite)
KINDS = {
    "jump": ("DoubleJumpItem", "DoubleJump", "Sprite/Level/item_jump"),
    "upjump": ("UpJumpItem", "UpDoubleJump", "Sprite/Level/item_up"),
}
# The one-mark respawners of each kind, by the flag they watch: the first and second in a level.
RESPAWNERS = {"jump": ("UpItemGenerator1", "UpItemGenerator1_1"), "upjump": ("UpDouble2", "UpDouble1")}
NAMES = {"jump": "DoubleJump", "upjump": "UpJump"}


def _item(words, where):
    return tuple(numbers(words, 2, where))


def _respawned(words, where):
    x, y, span = numbers(words, 3, where)
    if span <= 0:
        raise LayoutError(f"{where}: a respawn delay is a number of seconds above 0")
    return x, y, span


WORDS = {"jump": _item, "upjump": _item, "jumps": _respawned, "upjumps": _respawned}


def _components(kind):
    _, tag, sprite = KINDS[kind]
    return tag, [{"type": "CircleCollider2D", "radius": RADIUS, "isTrigger": True},
                 {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 5}]


def objects(items, level):
    out = []
    lying = {kind: 0 for kind in KINDS}
    respawners = {kind: 0 for kind in KINDS}
    for word, item in items:
        kind = word.rstrip("s")
        if word in KINDS:
            x, y = item
            lying[kind] += 1
            tag, components = _components(kind)
            out.append({"name": f"{NAMES[kind]}{lying[kind]}", "tag": tag, "position": [plain(x), plain(y)],
                        "components": components})
            continue
        x, y, span = item
        classes = RESPAWNERS[kind]
        if respawners[kind] == len(classes):
            raise LayoutError(f"{level['where']}: at most {len(classes)} '{word}' in a level (one per respawn flag)")
        respawners[kind] += 1
        name = f"{NAMES[kind]}Respawner{respawners[kind]}"
        out.append(mark(f"{name}Mark", x, y))
        out.append({"name": name,
                    "components": [{"type": classes[respawners[kind] - 1], "Item": f"Prefabs/{KINDS[kind][0]}",
                                    "ItemPosition1": f"{name}Mark", "span": plain(span)}]})
    return out


# A double jump from a bounce carries the ball some 17 above where it was thrown: the camera's bounds cover it.
THROW_HEIGHT = 18


def points(items):
    out = []
    for word, item in items:
        x, y = item[0], item[1]
        out.append((x, y))
        if word.rstrip("s") == "jump":
            out.append((x, y + THROW_HEIGHT))
    return out


TEMPLATES = {}
for _kind, (_name, _, _) in KINDS.items():
    _tag, _parts = _components(_kind)
    TEMPLATES[_name] = {"name": _name, "tag": _tag, "components": _parts}
