"""What every piece kind of the level generator shares: reading numbers, writing plain values, marks and tiled
sprites, and the error a bad layout line raises."""


class LayoutError(Exception):
    pass


def numbers(words, count, where):
    if len(words) != count:
        raise LayoutError(f"{where}: expects {count} numbers")
    try:
        return [float(w) for w in words]
    except ValueError:
        raise LayoutError(f"{where}: expects numbers") from None


def plain(v):
    return int(v) if float(v).is_integer() else v


def mark(name, x, y):
    return {"name": name, "position": [plain(x), plain(y)]}


def tiled(sprite, size, order=0):
    """A sprite drawn along its collider, so a piece looks as long as it is."""
    return {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order, "drawMode": "Tiled",
            "size": [plain(v) for v in size]}
