"""Falling stones: a dropper lets a stone go from a hatch at a fixed period; the stone falls at a steady
0.04 a frame (2.4 a second) and kills the ball on touch, and the dropper's zone at the foot of the column
takes it away.

    stones X TOP FOOT SPAN [COUNTED]
                            a dropper whose hatch is at (X, TOP) and whose stones vanish at height FOOT
                            (usually the top of the ground below); one stone every SPAN seconds, the first
                            after SPAN - COUNTED seconds (COUNTED: seconds already counted at the start,
                            0 by default), so neighbouring columns can fall out of step

The hatch is the generator's drop mark, the foot its zone; the stones are the template DownStone. A stone
entering the goal flag's box would end the level for the ball wherever it is, so a column may not cross it.
"""

from level_pieces.shape import LayoutError, mark, numbers, plain

STONE_RADIUS = 0.3
TEMPLATE = "Prefabs/DownStone"


def parse(words, where):
    if len(words) not in (4, 5):
        raise LayoutError(f"{where}: 'stones' expects X TOP FOOT SPAN and perhaps COUNTED")
    x, top, foot, span, *counted = numbers(words, len(words), where)
    counted = counted[0] if counted else 0
    if top <= foot:
        raise LayoutError(f"{where}: the hatch must be above the foot")
    if span <= 0 or not 0 <= counted < span:
        raise LayoutError(f"{where}: a dropper needs a period above 0 and COUNTED from 0 up to less than it")
    return (x, top, foot, span, counted, where)


WORDS = {"stones": parse}


def objects(items, level):
    fx, fy = level["flag"]
    out = []
    for i, (_, (x, top, foot, span, counted, where)) in enumerate(items, 1):
        # The flag's box is 1 x 2 around its point.
        if abs(x - fx) < 0.5 + STONE_RADIUS and foot - STONE_RADIUS < fy + 1 and top + STONE_RADIUS > fy - 1:
            raise LayoutError(f"{where}: the stones would fall through the goal flag")
        hatch = f"Dropper{i}Hatch"
        out.append(dict(mark(hatch, x, top),
                        components=[{"type": "SpriteRenderer", "sprite": "Sprite/Level/hatch", "sortingOrder": 7}]))
        generator = {"type": "DownStoneGenerator", "stone": TEMPLATE, "span": plain(span), "DropPosition": hatch}
        if counted:
            generator["delta"] = plain(counted)
        out.append({"name": f"Dropper{i}", "position": [plain(x), plain(foot)],
                    "components": [{"type": "BoxCollider2D", "size": [1, 0.2], "isTrigger": True}, generator]})
    return out


def points(items):
    return [(x, y) for _, (x, top, foot, *_rest) in items for y in (top, foot)]


# The stone: tagged "EndLine" so that a dropper's zone takes it away. Its body only lets it meet the ball
# and the zone (a trigger meets only a moving body); it does not fall by gravity but by its own step.
TEMPLATES = {
    "DownStone": {
        "name": "DownStone", "tag": "EndLine",
        "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "constraints": "FreezeRotation"},
            {"type": "CircleCollider2D", "radius": STONE_RADIUS, "isTrigger": True},
            {"type": "SpriteRenderer", "sprite": "Sprite/Level/stone", "sortingOrder": 6},
            {"type": "DownStone", "sprites": ["Sprite/Level/stone", "Sprite/Level/stone_lit"]},
        ],
    },
}
