"""Block respawners: a crumbling block that comes back.

    respawn X1 X2 Y SPAN    a crumbling block from X1 to X2 at height Y (1.5, 2, 2.5 or 3 wide); SPAN seconds
                            after the ball comes by, a new one appears in its place

The block the level starts with is a scene object; the ones that come back are made from the template of
its width. The respawner sits on the block's spot with a trigger zone a little taller than the block, so
the ball enters it just before it lands; the count starts then. Entries while counting add nothing, so a
ball bouncing in place over a respawner with a span under one hop finds a block under it every time.
The three respawner classes behave alike; the pieces take them in turn.
"""

from level_pieces.shape import LayoutError, numbers, plain, tiled

WIDTHS = (1.5, 2, 2.5, 3)
ZONE_HEIGHT = 1.6  # the block's 1 plus enough above it for the ball to enter a few frames before landing
CLASSES = ("BrokenBlockRezen", "BrokenBlockRezen2", "BrokenBlockRezen3")
BLOCK_SPRITE = "Sprite/Level/respawn_block"
SPOT_SPRITE = "Sprite/Level/respawn_spot"


def template_name(width):
    return "RespawnBlock" + str(plain(width)).replace(".", "_") + "Wide"


def block(name, width, at=None):
    return {"name": name, "tag": "Mash", **({"position": at} if at else {}),
            "components": [{"type": "BoxCollider2D", "size": [plain(width), 1]},
                           tiled(BLOCK_SPRITE, (width, 1), 1)]}


TEMPLATES = {template_name(w): block(template_name(w), w) for w in WIDTHS}


def parse(words, where):
    x1, x2, y, span = numbers(words, 4, where)
    if x2 - x1 not in WIDTHS:
        raise LayoutError(f"{where}: a respawning block is {', '.join(str(plain(w)) for w in WIDTHS)} wide")
    if span <= 0:
        raise LayoutError(f"{where}: a respawning block needs a span above 0 seconds")
    return x1, x2, y, span


WORDS = {"respawn": parse}


def objects(items, level):
    out = []
    for i, (_, (x1, x2, y, span)) in enumerate(items, 1):
        width, at = x2 - x1, [plain((x1 + x2) / 2), plain(y)]
        out.append(block(f"RespawnBlock{i}", width, at))
        out.append({"name": f"Respawner{i}", "position": at,
                    "components": [{"type": "BoxCollider2D", "size": [plain(width), ZONE_HEIGHT], "isTrigger": True},
                                   tiled(SPOT_SPRITE, (width, 1), -1),
                                   {"type": CLASSES[(i - 1) % len(CLASSES)],
                                    "BrokenBlock": f"Prefabs/{template_name(width)}", "span": plain(span)}]})
    return out


def points(items):
    return [(x, y) for _, (x1, x2, y, _) in items for x in (x1, x2)]
