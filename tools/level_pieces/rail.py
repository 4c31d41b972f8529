"""Rails and the start rail.

    rail X1 X2 Y      a rail from X1 to X2 at height Y: the ball that meets it hangs on and glides to the right
                      (0.1 a frame, past the rail's end too) until the next touch drops it
    rail< X1 X2 Y     the same, gliding to the left
    ready X Y         a start rail: the ball falling into it is parked just below it and glides to the right
                      until the first touch

The ball reacts to the tags "Straight" and "!Straight" itself; the start rail is the `Ready` behaviour on a
trigger. A caught ball is put 1.3 ahead and hangs with its middle about 0.4 below the rail (a leaf on the line:
Y - 0.4); it is caught from above too. Keep ground, walls and the flag off that line unless the glide is meant
to meet them: ground met while gliding throws the ball up with gravity still off.
"""

from level_pieces.shape import LayoutError, numbers, plain, tiled

RAILS = {"rail": ("Straight", "Sprite/Level/straight_right"), "rail<": ("!Straight", "Sprite/Level/straight_left")}
THICKNESS = 0.3


def _rail(words, where):
    x1, x2, y = numbers(words, 3, where)
    if x2 <= x1:
        raise LayoutError(f"{where}: the rail ends before it starts")
    return x1, x2, y


def _ready(words, where):
    return tuple(numbers(words, 2, where))


WORDS = {"rail": _rail, "rail<": _rail, "ready": _ready}


def objects(items, level):
    if sum(word == "ready" for word, _ in items) > 1:
        raise LayoutError(f"{level['where']}: level {level['level']} has more than one start rail")
    out = []
    rails = 0
    for word, item in items:
        if word == "ready":
            x, y = item
            out.append({"name": "Ready", "position": [plain(x), plain(y)],
                        "components": [{"type": "BoxCollider2D", "size": [1, 1.5], "isTrigger": True},
                                       tiled("Sprite/Level/straight_right", (1, THICKNESS), 2),
                                       {"type": "Ready"}]})
            continue
        x1, x2, y = item
        rails += 1
        tag, sprite = RAILS[word]
        out.append({"name": f"Rail{rails}", "tag": tag, "position": [plain((x1 + x2) / 2), plain(y)],
                    "components": [{"type": "BoxCollider2D", "size": [plain(x2 - x1), THICKNESS]},
                                   tiled(sprite, (x2 - x1, THICKNESS), 2)]})
    return out


def points(items):
    out = []
    for word, item in items:
        if word == "ready":
            out.append(item)
        else:
            x1, x2, y = item
            out += [(x1, y), (x2, y)]
    return out
