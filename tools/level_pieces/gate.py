"""Gates and their buttons.

    gate N X1 X2 Y1 Y2      gate N (0 to 4): two bars filling the box from (X1, Y1) to (X2, Y2), split
                            across its longer side. A tall box is a door (a lower and an upper bar) that
                            knocks the ball back to the left; a wide box is a hatch (a left and a right
                            bar) that the ball bounces on like ground.
    button N X Y            gate N's button, its middle at (X, Y) (stand it 0.7 above the ground's
                            middle): the ball bounces on it; the first bounce opens the gate, the next
                            closes it again, and so on.

Each gate of a level has its button and each button its gate. The game finds them by name: gate 0 is
the object "Bar" (behaviour Bar) with the bars "Bar1" and "Bar2", driven by the behaviour Button; gate n
(1 to 4) is "BarButton<n>" (behaviour Bar<n>) with the bars "Bar1_<n>" and "Bar2_<n>", driven by
Button<n>. Gate n has colour n, on the gate and on its button alike.
"""

from level_pieces.shape import LayoutError, numbers, plain, tiled

BUTTON_SIZE = (1.2, 0.4)


def _family(n, where):
    if not n.is_integer() or not 0 <= n <= 4:
        raise LayoutError(f"{where}: a gate is numbered 0 to 4")
    return int(n)


def parse_gate(words, where):
    n, x1, x2, y1, y2 = numbers(words, 5, where)
    if x2 <= x1 or y2 <= y1:
        raise LayoutError(f"{where}: the gate's box ends before it starts")
    return _family(n, where), x1, x2, y1, y2, where


def parse_button(words, where):
    n, x, y = numbers(words, 3, where)
    return _family(n, where), x, y, where


WORDS = {"gate": parse_gate, "button": parse_button}


def names(n):
    """The gate's object, its two bars and the button's object and behaviour."""
    if n == 0:
        return "Bar", "Bar", ("Bar1", "Bar2"), "Button"
    return f"BarButton{n}", f"Bar{n}", (f"Bar1_{n}", f"Bar2_{n}"), f"Button{n}"


def looks(n):
    return ([f"Sprite/Level/gate{n}_closed", f"Sprite/Level/gate{n}_open"],
            [f"Sprite/Level/button{n}_up", f"Sprite/Level/button{n}_down"])


def _split(x1, x2, y1, y2):
    """The two bars (middle and size) and the tag they carry."""
    w, h = x2 - x1, y2 - y1
    if h > w:
        ym = (y1 + y2) / 2
        return [((x1 + x2) / 2, (y1 + ym) / 2, w, h / 2), ((x1 + x2) / 2, (ym + y2) / 2, w, h / 2)], "!Wall"
    xm = (x1 + x2) / 2
    return [((x1 + xm) / 2, (y1 + y2) / 2, w / 2, h), ((xm + x2) / 2, (y1 + y2) / 2, w / 2, h)], "Ground"


def objects(items, level):
    gates = {}
    buttons = {}
    for word, item in items:
        table = gates if word == "gate" else buttons
        if item[0] in table:
            raise LayoutError(f"{item[-1]}: gate {item[0]} has a second {word}")
        table[item[0]] = item
    for n, item in gates.items():
        if n not in buttons:
            raise LayoutError(f"{item[-1]}: gate {n} has no button")
    for n, item in buttons.items():
        if n not in gates:
            raise LayoutError(f"{item[-1]}: button {n} has no gate")
    out = []
    for n in sorted(gates):
        _, x1, x2, y1, y2, _ = gates[n]
        gate_object, gate_class, bar_names, button_class = names(n)
        gate_looks, button_looks = looks(n)
        bars, tag = _split(x1, x2, y1, y2)
        # The gate's own object draws both bars, closed or open; the bars are its colliders.
        out.append({"name": gate_object, "position": [plain((x1 + x2) / 2), plain((y1 + y2) / 2)],
                    "components": [tiled(gate_looks[0], (x2 - x1, y2 - y1), 3),
                                   {"type": gate_class, "sprites": gate_looks}]})
        for name, (x, y, w, h) in zip(bar_names, bars):
            out.append({"name": name, "tag": tag, "position": [plain(x), plain(y)],
                        "components": [{"type": "BoxCollider2D", "size": [plain(w), plain(h)]}]})
        _, bx, by, _ = buttons[n]
        out.append({"name": button_class, "tag": "Button", "position": [plain(bx), plain(by)],
                    "components": [{"type": "BoxCollider2D", "size": list(BUTTON_SIZE)},
                                   {"type": "SpriteRenderer", "sprite": button_looks[0], "sortingOrder": 3},
                                   {"type": button_class, "sprites": button_looks}]})
    return out


def points(items):
    out = []
    for word, item in items:
        if word == "gate":
            _, x1, x2, y1, y2, _ = item
            out += [(x1, y1), (x2, y2)]
        else:
            out.append((item[1], item[2]))
    return out
