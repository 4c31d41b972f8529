"""The barrier, the striker that knocks it and the flashing lamp.

    barrier X Y1 Y2 KICK     a tall block at X standing from Y1 (its foot, resting on what is below)
                             up to Y2. It moves only up and down and falls back under gravity. Each time
                             a striker hits it, it is knocked toward the world's middle height (y = 0),
                             so a barrier stands below it and is knocked up, leaving a gap underneath
                             until it falls back. KICK is the speed the knock gives it, in units per second
    striker X Y1 Y2 SPEED    a piston at X whose head's top goes up and down between Y1 and Y2 at SPEED.
                             It passes through the ball and the ground and meets only barriers: its low
                             point below the ground, its high point a little inside a barrier's foot
    lamp X Y                 a warning lamp that flashes on its own timers (every 4, 5 and 8 seconds)

The barrier's behaviour forms the force -barrier x (its position) for its own rigid body when a striker
strikes it, over one physics step; the barrier's x is held, so only the height counts, and the factor
written to the scene is the one that gives the barrier KICK from where it stands.
"""

from level_pieces.shape import LayoutError, mark, numbers, plain, tiled

STRIKER_LAYER = 10  # what a barrier reacts to
BARRIER_LAYER = 11  # the one layer a striker meets
WIDTH = 0.8
MASS = 4
GRAVITY = 1
STEP = 0.02  # the physics step the knock is spread over
STRIKER_SIZE = (0.6, 0.5)


def parse_barrier(words, where):
    x, y1, y2, kick = numbers(words, 4, where)
    if y2 - y1 < 1:
        raise LayoutError(f"{where}: a barrier is at least one unit tall")
    if kick <= 0:
        raise LayoutError(f"{where}: a barrier needs a kick above 0")
    if (y1 + y2) / 2 > -0.2:
        raise LayoutError(f"{where}: a barrier is knocked toward y = 0, so its middle stands below -0.2")
    return x, y1, y2, kick


def parse_striker(words, where):
    x, y1, y2, speed = numbers(words, 4, where)
    if y2 <= y1 or speed <= 0:
        raise LayoutError(f"{where}: a striker goes up from Y1 to Y2 at a speed above 0")
    return x, y1, y2, speed


def parse_lamp(words, where):
    return tuple(numbers(words, 2, where))


WORDS = {"barrier": parse_barrier, "striker": parse_striker, "lamp": parse_lamp}


def factor(y, kick):
    """The behaviour's factor that gives a barrier standing at height y the upward speed kick."""
    return plain(round(kick * MASS / (abs(y) * STEP), 3))


def objects(items, level):
    out = []
    counts = {}
    for word, item in items:
        counts[word] = counts.get(word, 0) + 1
        n = counts[word]
        if word == "barrier":
            x, y1, y2, kick = item
            y = (y1 + y2) / 2
            out.append({"name": f"Barrier{n}", "tag": "Ground", "layer": BARRIER_LAYER,
                        "position": [plain(x), plain(y)],
                        "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": MASS,
                                        "gravityScale": GRAVITY, "constraints": "FreezePositionX",
                                        "fixedRotation": True},
                                       {"type": "BoxCollider2D", "size": [WIDTH, plain(y2 - y1)]},
                                       tiled("Sprite/Level/barrier", (WIDTH, y2 - y1), 2),
                                       {"type": "BarrierCtrl", "barrier": factor(y, kick)}]})
        elif word == "striker":
            x, y1, y2, speed = item
            name = f"Striker{n}"
            low, high = y1 - STRIKER_SIZE[1] / 2, y2 - STRIKER_SIZE[1] / 2  # where its middle goes
            out += [mark(f"{name}Down", x, low), mark(f"{name}Up", x, high)]
            out.append({"name": name, "layer": STRIKER_LAYER, "position": [plain(x), plain(low)],
                        "components": [{"type": "BoxCollider2D", "size": list(STRIKER_SIZE)},
                                       {"type": "SpriteRenderer", "sprite": "Sprite/Level/striker", "sortingOrder": -1},
                                       {"type": "UpDownBlockCtrl", "Up": f"{name}Up", "Down": f"{name}Down",
                                        "moveSpeed": plain(speed)}]})
        else:
            x, y = item
            out.append({"name": f"Lamp{n}", "position": [plain(x), plain(y)],
                        "components": [{"type": "SpriteRenderer", "sprite": "Sprite/Level/lamp_rest", "sortingOrder": 1},
                                       {"type": "Pan", "sprites": ["Sprite/Level/lamp_rest", "Sprite/Level/lamp_flash"]}]})
    if counts.get("striker"):
        # Strikers pass through the ball and the level and meet barriers only.
        out.append({"name": "StrikerLayers",
                    "components": [{"type": "LayerCollisionMatrix", "layers": [STRIKER_LAYER],
                                    "meetOnly": [BARRIER_LAYER]}]})
    return out


def points(items):
    out = []
    for word, item in items:
        if word == "barrier":
            x, y1, y2, _ = item
            out += [(x, y1), (x, y2)]
        elif word == "striker":
            out.append((item[0], item[2]))  # its low point is hidden below the ground
        else:
            out.append(item)
    return out
