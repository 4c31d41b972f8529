"""Cannons: a barrel that catches the ball, holds it hidden and swings between two aims, and the launcher
on it that fires the ball along the barrel at the player's tap.

    cannon X Y LEFT RIGHT SHOOT   a cannon at (X, Y) swinging between LEFT and RIGHT degrees from upright
                                  (counter-clockwise positive, LEFT >= RIGHT; LEFT = RIGHT holds one aim),
                                  its launcher firing the ball at SHOOT units per second

The cannon is empty and upright until the ball falls into it; it then turns at 50 degrees per second,
first toward RIGHT (toward LEFT when both aims lean left of upright, so that it still reaches them), and
back. The launcher is armed 0.3 s after the catch; a tap then fires. After the shot the cannon stands
upright again and resumes the swing where it left off at the next catch; a cannon whose aims both lie
on one side of upright may then stay upright, so its shot is checked upright too.

Both triggers are small circles, and SHOOT must carry the ball out of them in the one physics step that
fires it, at every aim of the swing: the cannon puts a ball still inside back at its centre each frame,
so a weaker shot never leaves. A shot to the left needs more than one up or to the right, since the held
ball sits a little right of the centre (its rail glide moves it 0.1 each frame, and a steering touch
0.06 more in the step).
"""

import math

from level_pieces.shape import LayoutError, mark, numbers, plain

CATCH_RADIUS = 0.05  # both triggers; the ball's own radius is 0.25
BALL_RADIUS = 0.25
PHYSICS_STEP = 0.02  # the physicsStep setting
HELD_OFFSET = 0.16  # how far right of the centre the held ball may be when the shot is fired
EXIT_MARGIN = 0.02
MAX_SWING = 80  # degrees either side of upright
CANNON_LAYER = 8  # the launcher parts this layer from layer 23 while a shot leaves; no level piece is on 23
GRAVITY = 9.81 * 2  # the flying ball's gravity scale is 2


def parse(words, where):
    x, y, left, right, shoot = numbers(words, 5, where)
    if left < right:
        raise LayoutError(f"{where}: a cannon's LEFT aim must be at or counter-clockwise of its RIGHT one")
    if max(abs(left), abs(right)) > MAX_SWING:
        raise LayoutError(f"{where}: a cannon aims at most {MAX_SWING} degrees from upright")
    # Upright too: a cannon caught again while heading for an aim past upright stays upright.
    swing = range(math.floor(min(right, 0)) - 1, math.ceil(max(left, 0)) + 2)
    weakest = min(swing, key=lambda aim: leaves_by(aim, shoot))
    if leaves_by(weakest, shoot) < CATCH_RADIUS + BALL_RADIUS + EXIT_MARGIN:
        raise LayoutError(f"{where}: a shot of {plain(shoot)} aimed at {weakest} degrees stays in the barrel; "
                          f"shoot harder")
    return x, y, left, right, shoot


def leaves_by(aim, shoot):
    """How far from the cannon's centre the ball is after the step that fires it along `aim`."""
    step = shoot * PHYSICS_STEP
    return math.hypot(HELD_OFFSET - step * math.sin(math.radians(aim)), step * math.cos(math.radians(aim)))


WORDS = {"cannon": parse}


def apex(x, y, aim, shoot):
    """The top of the shot's flight along `aim` degrees from upright, before any steering."""
    vx, vy = -shoot * math.sin(math.radians(aim)), shoot * math.cos(math.radians(aim))
    return x + vx * vy / GRAVITY, y + vy * vy / (2 * GRAVITY)


def aims(left, right):
    # The most upright aim of the swing gives the highest shot; its ends give the widest.
    upright = 0 if right <= 0 <= left else min(left, right, key=abs)
    return sorted({left, right, upright})


def points(items):
    # The camera follows the shot up to the highest apex.
    return [apex(x, y, aim, shoot) for _, (x, y, left, right, shoot) in items for aim in aims(left, right)]


def objects(items, level):
    out = []
    for i, (_, (x, y, left, right, shoot)) in enumerate(items, 1):
        name = f"Cannon{i}"
        cannon = {"type": "Cannon", "Left": f"{name}Left", "Right": f"{name}Right"}
        if right > 0:  # both aims lean left: swing toward Left first, or it never leaves upright
            cannon.update({"RightRotation": False, "LeftRotation": True})
        catch = {"type": "CircleCollider2D", "radius": CATCH_RADIUS, "isTrigger": True}
        out += [
            dict(mark(f"{name}Left", x, y), rotation=plain(left)),
            dict(mark(f"{name}Right", x, y), rotation=plain(right)),
            {"name": f"{name}Base", "position": [plain(x), plain(y - 0.45)],
             "components": [{"type": "SpriteRenderer", "sprite": "Sprite/Level/cannon_base", "sortingOrder": 5}]},
            {"name": name, "tag": "Cannon", "layer": CANNON_LAYER, "position": [plain(x), plain(y)],
             "components": [catch, {"type": "SpriteRenderer", "sprite": "Sprite/Level/cannon", "sortingOrder": 6},
                            cannon],
             "children": [{"name": "Launcher", "layer": CANNON_LAYER,
                           "components": [dict(catch), {"type": "shoot", "Shoot": plain(shoot)}]}]},
        ]
    return out
