"""The placeholder sprites: one drawing per sprite path. Each entry gives the PNG's size in pixels and,
for world sprites, the size its descriptor gives (pixels at 100 per world unit), which is what the game
draws and what the colliders were made to fit; the PNG may be finer or coarser than that.

To use real art for a sprite, put its PNG in place and take its entry out of LOOKS."""

import math

from raster import (Image, circle, clamp, ellipse, hex_color, hsv, intersect, mix, outline, polygon,
                    rotated, rounded_rect, segment, shade, squashed, star, subtract, union)

# 3 x 5 digits for the characters' numbers.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111",
}


def draw_number(img, text, cx, cy, cell, color, edge):
    width = len(text) * 4 * cell - cell
    left, top = cx - width / 2, cy - 2.5 * cell
    cells = []
    for n, ch in enumerate(text):
        for i, on in enumerate(DIGITS[ch]):
            if on == "1":
                x, y = left + (n * 4 + i % 3) * cell, top + (i // 3) * cell
                cells.append(rounded_rect(x, y, x + cell, y + cell, cell * 0.2))
    for c in cells:
        img.fill(outline(c, cell * 0.7), edge)
    for c in cells:
        img.fill(c, color)


# --- balls: each character its own colour and mark, its number on it -------------------------------

def ball_color(n):
    # Spread round the colour wheel so that neighbours differ most; every third a little darker.
    hue = ((n - 1) * 7 % 18) / 18
    return hsv(hue, 0.7, 0.95 if n % 3 else 0.78)


def ball(n, bounce):
    def draw(img):
        s = img.width
        cx, cy, r = s / 2, s / 2, s * 0.44
        base = ball_color(n)
        body = circle(cx, cy, r)
        mark = (n - 1) % 6
        marks = {
            1: rounded_rect(cx - r, cy - r * 0.22, cx + r, cy + r * 0.22, 2),
            2: union(circle(cx - r * 0.5, cy - r * 0.45, r * 0.16), circle(cx + r * 0.5, cy - r * 0.45, r * 0.16),
                     circle(cx, cy + r * 0.62, r * 0.16)),
            3: outline(circle(cx, cy, r * 0.72), r * 0.14),
            4: union(segment(cx - r, cy - r, cx + r, cy + r, r * 0.22), segment(cx - r, cy + r, cx + r, cy - r, r * 0.22)),
            5: star(cx, cy - r * 0.05, r * 0.8, r * 0.36),
        }
        parts = [(body, None)]
        if mark in marks:
            parts.append((intersect(marks[mark], body), shade(base, 0.62)))
        if bounce:
            # Squashed on landing, wider and lower, a shade brighter.
            sx, sy, pivot = 1.12, 0.8, cy + r
            parts = [(squashed(p, cx, pivot, sx, sy), c) for p, c in parts]
            base = shade(base, 1.12)
        light = mix(base, (1, 1, 1, 1), 0.45)

        def body_paint(x, y):
            t = clamp(math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.4)) / (2 * r))
            return mix(light, shade(base, 0.8), t)
        img.fill(outline(parts[0][0], s * 0.05), shade(base, 0.45))
        img.fill(parts[0][0], body_paint)
        for shape, color in parts[1:]:
            img.fill(shape, color)
        draw_number(img, str(n), cx, cy + (r * 0.08 if bounce else 0), s * (0.075 if n < 10 else 0.06),
                    (1, 1, 1, 1), (0.1, 0.1, 0.12, 0.9))
    return draw


# --- level pieces ------------------------------------------------------------------------------------

def hashed(x, y, seed=0):
    v = math.sin(x * 12.9898 + y * 78.233 + seed * 37.719) * 43758.5453
    return v - math.floor(v)


def tile(base, top=None, symbol=None):
    """A platform tile that repeats side by side: its top band and texture run on across the seam."""
    def draw(img):
        w, h = img.width, img.height
        band = h * 0.24 if top else 0

        def soil(x, y):
            grain = hashed(x // 4, y // 4)
            c = shade(base, 0.88 + 0.2 * grain)
            if y > h - 5:
                c = shade(c, 0.75)
            return c
        img.fill(rounded_rect(0, 0, w, h, 0), soil)
        if top:
            def grass(x, y):
                edge = band + 3 * math.sin(x / w * 2 * math.pi * 2)
                if y > edge:
                    return (0, 0, 0, 0)
                return mix(top, shade(top, 0.8), y / max(1, edge))
            img.fill(rounded_rect(0, 0, w, band + 4, 0), grass)
        if symbol:
            symbol(img, w, h, band)
    return draw


def chevrons(direction, count=2, color=(1, 1, 1, 0.9)):
    def draw(img, w, h, band):
        cy = band + (h - band) / 2
        size = (h - band) * 0.22
        for i in range(count):
            off = (i - (count - 1) / 2) * size * 1.6
            if direction in ("left", "right"):
                sx = 1 if direction == "right" else -1
                x = w / 2 + off
                pts = [(x - sx * size * 0.5, cy - size), (x + sx * size * 0.5, cy), (x - sx * size * 0.5, cy + size)]
            else:
                y = cy - off
                pts = [(w / 2 - size, y + size * 0.5), (w / 2, y - size * 0.5), (w / 2 + size, y + size * 0.5)]
            for a, b in zip(pts, pts[1:]):
                img.fill(segment(a[0], a[1], b[0], b[1], size * 0.45), color)
    return draw


def cracks(img, w, h, band):
    dark = (0.2, 0.2, 0.22, 0.9)
    for a, b in [((0.2, 0.3), (0.45, 0.55)), ((0.45, 0.55), (0.4, 0.85)), ((0.45, 0.55), (0.75, 0.45)),
                 ((0.75, 0.45), (0.9, 0.7))]:
        img.fill(segment(a[0] * w, a[1] * h, b[0] * w, b[1] * h, w * 0.05), dark)


def comeback_mark(img, w, h, band):
    """Cracks, and a looped arrow: this block comes back."""
    cracks(img, w, h, band)
    cx, cy, r = w * 0.5, band + (h - band) * 0.5, (h - band) * 0.24
    ink = (1, 1, 1, 0.85)
    steps = [math.radians(a) for a in range(40, 320, 20)]
    for a, b in zip(steps, steps[1:]):
        img.fill(segment(cx + r * math.cos(a), cy + r * math.sin(a), cx + r * math.cos(b), cy + r * math.sin(b),
                         w * 0.06), ink)
    tip = steps[-1]
    tx, ty = cx + r * math.cos(tip), cy + r * math.sin(tip)
    img.fill(polygon([(tx - w * 0.09, ty - w * 0.02), (tx + w * 0.07, ty - w * 0.1), (tx + w * 0.03, ty + w * 0.08)]), ink)


def dashed_spot(img):
    """Where a crumbling block comes back: dashes along its top and bottom, tiling side by side."""
    w, h = img.width, img.height
    ink = (0.95, 0.8, 0.45, 0.55)
    for y in (h * 0.06, h * 0.94):
        for x in range(0, w, w // 4):
            img.fill(segment(x + w * 0.04, y, x + w * 0.17, y, h * 0.06), ink)


def bomb_mark(img, w, h, band):
    img.fill(circle(w * 0.5, h * 0.58, w * 0.22), (0.08, 0.08, 0.1, 1))
    img.fill(segment(w * 0.6, h * 0.38, w * 0.72, h * 0.22, w * 0.06), (0.55, 0.45, 0.3, 1))
    img.fill(star(w * 0.74, h * 0.2, w * 0.1, w * 0.04, 6), hex_color("FFD23F"))


def stone(lit):
    """A falling stone: a lumpy grey rock; lit, it glows orange at its cracks."""
    def draw(img):
        s = img.width
        rock = polygon([(s * 0.22, s * 0.18), (s * 0.62, s * 0.08), (s * 0.9, s * 0.36), (s * 0.86, s * 0.74),
                        (s * 0.52, s * 0.94), (s * 0.14, s * 0.8), (s * 0.06, s * 0.44)])
        base = hex_color("8C8478")
        img.fill(outline(rock, s * 0.06), hex_color("3A352F"))
        img.fill(rock, lambda x, y: mix(shade(base, 1.25), shade(base, 0.75), clamp((x + y) / (2 * s))))
        crack = hex_color("FF8A1E") if lit else hex_color("4A443C")
        for a, b in [((0.3, 0.35), (0.5, 0.52)), ((0.5, 0.52), (0.44, 0.78)), ((0.5, 0.52), (0.74, 0.46))]:
            img.fill(segment(a[0] * s, a[1] * s, b[0] * s, b[1] * s, s * 0.05), crack)
    return draw


def hatch(img):
    """A stone dropper's hatch: a dark slot in a riveted plate, a warning stripe under it."""
    w, h = img.width, img.height
    img.fill(rounded_rect(1, 1, w - 1, h - 1, h * 0.2), hex_color("5A5F6A"))
    img.fill(rounded_rect(w * 0.18, h * 0.3, w * 0.82, h * 0.62, h * 0.12), hex_color("16181D"))
    for x in (0.08, 0.92):
        img.fill(circle(w * x, h * 0.22, h * 0.08), hex_color("B8BDC6"))

    def stripes(x, y):
        return hex_color("F2C14E") if int((x + y) / (h * 0.25)) % 2 else hex_color("2B2B30")
    img.fill(rounded_rect(w * 0.1, h * 0.72, w * 0.9, h * 0.92, 2), stripes)


def wall_mark(direction):
    def draw(img, w, h, band):
        for x in (0.2, 0.8):
            img.fill(rounded_rect(w * x - w * 0.04, h * 0.08, w * x + w * 0.04, h * 0.92, 2), (1, 1, 1, 0.35))
        chevrons(direction, 1)(img, w, h, band)
    return draw


# Gate n and its button share colour n, so a player sees which button works which gate.
GATE_COLORS = ["E8283A", "2F7DE1", "F2C14E", "3FBF5F", "A45BE0"]


def gate_tile(n, closed):
    """A gate's bars, tiled along them: a lattice every half unit, solid while closed, a faint ghost of
    it while open."""
    def draw(img):
        w, h = img.width, img.height
        base = hex_color(GATE_COLORS[n])
        if closed:
            img.fill(rounded_rect(0, 0, w, h, 0), (0.08, 0.08, 0.12, 0.55))
        for k in (0.25, 0.75):
            bar_x = rounded_rect(w * k - w * 0.07, 0, w * k + w * 0.07, h, 0)
            bar_y = rounded_rect(0, h * k - h * 0.05, w, h * k + h * 0.05, 0)
            if closed:
                img.fill(bar_x, lambda x, y: mix(shade(base, 1.25), shade(base, 0.75), abs(x / w - k) / 0.07))
                img.fill(bar_y, shade(base, 0.7))
            else:
                for j in (0.25, 0.75):
                    img.fill(circle(w * k, h * j, w * 0.05), (*base[:3], 0.45))
    return draw


def gate_button(n, pressed):
    """A button on its plate: a dome while raised, pushed flat while pressed."""
    def draw(img):
        w, h = img.width, img.height
        base = hex_color(GATE_COLORS[n])
        img.fill(rounded_rect(0, h * 0.7, w, h, h * 0.1), hex_color("4A4A55"))
        top = h * (0.5 if pressed else 0.05)
        cap = rounded_rect(w * 0.12, top, w * 0.88, h * 0.75, h * (0.1 if pressed else 0.35))
        img.fill(outline(cap, h * 0.06), shade(base, 0.45))
        img.fill(cap, lambda x, y: mix(mix(base, (1, 1, 1, 1), 0.35), shade(base, 0.8), (y - top) / max(1, h * 0.75 - top)))
    return draw


def gate_looks():
    looks = {}
    for n in range(len(GATE_COLORS)):
        looks[f"Level/gate{n}_closed"] = (64, 64, (100, 100), gate_tile(n, True))
        looks[f"Level/gate{n}_open"] = (64, 64, (100, 100), gate_tile(n, False))
        looks[f"Level/button{n}_up"] = (96, 32, (120, 40), gate_button(n, False))
        looks[f"Level/button{n}_down"] = (96, 32, (120, 40), gate_button(n, True))
    return looks


def hazard_stripes(img, w, h, band):
    """Yellow and black diagonal bands: the barrier's face."""
    def stripes(x, y):
        return hex_color("F2C14E") if int((x + y) / (w * 0.35)) % 2 else hex_color("2B2B35")
    img.fill(rounded_rect(w * 0.12, 0, w * 0.88, h, 0), stripes)
    for x in (0.06, 0.94):
        img.fill(rounded_rect(w * x - w * 0.05, 0, w * x + w * 0.05, h, 0), hex_color("B8BCC6"))


def striker(img):
    w, h = img.width, img.height
    img.fill(rounded_rect(w * 0.3, h * 0.4, w * 0.7, h, 2), hex_color("6B6B75"))
    head = rounded_rect(w * 0.04, h * 0.04, w * 0.96, h * 0.45, h * 0.1)
    img.fill(head, lambda x, y: mix(hex_color("E05A3A"), hex_color("8E2A18"), y / h))
    img.fill(outline(head, w * 0.05), hex_color("4A1208"))


def lamp(lit):
    def draw(img):
        s = img.width
        img.fill(rounded_rect(s * 0.3, s * 0.72, s * 0.7, s * 0.96, 3), hex_color("44444E"))
        if lit:
            img.fill(circle(s / 2, s * 0.45, s * 0.46), hex_color("FF5A3A", 0.35))
        bulb = circle(s / 2, s * 0.45, s * 0.3)
        img.fill(bulb, hex_color("FF5A3A") if lit else hex_color("7A2A20"))
        img.fill(outline(bulb, s * 0.06), hex_color("2B0E0A"))
        img.fill(circle(s * 0.42, s * 0.36, s * 0.08), (1, 1, 1, 0.7 if lit else 0.25))
    return draw


def leaf_shape(cx, cy, size, turn=-40):
    half = size * 0.5
    blade = intersect(circle(cx - half * 0.55, cy, half * 1.05), circle(cx + half * 0.55, cy, half * 1.05))
    return rotated(blade, cx, cy, turn)


def leaf(gold=False):
    def draw(img):
        s = img.width
        cx, cy = s / 2, s / 2
        base = hex_color("E8B21E") if gold else hex_color("3FAF3A")
        blade = leaf_shape(cx, cy, s * 0.86)
        img.fill(outline(blade, s * 0.06), shade(base, 0.5))

        def paint(x, y):
            return mix(mix(base, (1, 1, 1, 1), 0.35), shade(base, 0.85), clamp((x + y) / (2 * s)))
        img.fill(blade, paint)
        a = math.radians(-40)
        dx, dy = math.sin(a) * s * 0.36, -math.cos(a) * s * 0.36
        img.fill(segment(cx - dx, cy - dy, cx + dx, cy + dy, s * 0.05), shade(base, 0.55))
        img.fill(segment(cx + dx, cy + dy, cx + dx * 1.25, cy + dy * 1.25, s * 0.06), shade(base, 0.45))
        if gold:
            img.fill(star(s * 0.3, s * 0.28, s * 0.12, s * 0.04, 4), (1, 1, 0.9, 0.95))
    return draw


def heart(cx, cy, size):
    r = size * 0.27
    return union(circle(cx - r, cy - r * 0.3, r), circle(cx + r, cy - r * 0.3, r),
                 polygon([(cx - 2 * r * 0.96, cy), (cx + 2 * r * 0.96, cy), (cx, cy + size * 0.55)]))


def heat(hit):
    def draw(img):
        s = img.width
        shape = heart(s / 2, s * 0.45, s * 0.8)
        if hit:
            img.fill(star(s / 2, s / 2, s * 0.5, s * 0.3, 8), hex_color("FFE066", 0.9))
            img.fill(shape, hex_color("E8283A"))
            img.fill(circle(s * 0.36, s * 0.32, s * 0.07), (1, 1, 1, 0.8))
        else:
            img.fill(outline(shape, s * 0.08), hex_color("F4A6B0", 0.55))
    return draw


def item(held):
    def draw(img):
        s = img.width
        if held:
            shape = star(s / 2, s * 0.53, s * 0.47, s * 0.2)
            img.fill(outline(shape, s * 0.08), hex_color("7A4E00"))
            img.fill(shape, hex_color("FFC928"))
        else:
            img.fill(outline(circle(s / 2, s / 2, s * 0.36), s * 0.1), (0.85, 0.85, 0.9, 0.6))
    return draw


def cannon_barrel(img):
    """Upright, muzzle at the top: the game turns the sprite with the barrel's aim."""
    w, h = img.width, img.height
    body = rounded_rect(w * 0.2, h * 0.1, w * 0.8, h * 0.92, w * 0.22)
    img.fill(outline(body, w * 0.05), hex_color("1E2430"))
    img.fill(body, lambda x, y: mix(hex_color("5A6478"), hex_color("2F3646"), abs(x - w / 2) / (w * 0.3)))
    img.fill(rounded_rect(w * 0.12, h * 0.04, w * 0.88, h * 0.16, w * 0.06), hex_color("C9A227"))
    img.fill(ellipse(w / 2, h * 0.1, w * 0.26, h * 0.035), hex_color("0C0E14"))
    for y in (0.42, 0.68):
        img.fill(rounded_rect(w * 0.17, h * y, w * 0.83, h * (y + 0.06), 2), hex_color("C9A227"))


def cannon_base(img):
    w, h = img.width, img.height
    img.fill(rounded_rect(w * 0.1, h * 0.45, w * 0.9, h * 0.95, h * 0.15), hex_color("6B4226"))
    for cx in (0.3, 0.7):
        wheel = circle(w * cx, h * 0.7, h * 0.26)
        img.fill(wheel, hex_color("3B2414"))
        img.fill(outline(wheel, h * 0.06), hex_color("C9A227"))


def jump_item(direction):
    """A pickup bubble: the double-jump item throws sideways (two chevrons), the up-jump item straight up."""
    def draw(img):
        s = img.width
        cx, cy, r = s / 2, s / 2, s * 0.42
        base = hex_color("2FA8E0") if direction == "side" else hex_color("E05A9B")
        bubble = circle(cx, cy, r)
        img.fill(outline(bubble, s * 0.07), shade(base, 0.5))
        img.fill(bubble, lambda x, y: mix(mix(base, (1, 1, 1, 1), 0.5), base, clamp((x + y) / (2 * s))))
        chevrons("right" if direction == "side" else "up")(img, s, s, 0)
        img.fill(circle(cx - r * 0.45, cy - r * 0.5, s * 0.07), (1, 1, 1, 0.8))
    return draw


def flag(img):
    w, h = img.width, img.height
    img.fill(rounded_rect(w * 0.2, h * 0.92, w * 0.8, h, 3), hex_color("6B6B75"))
    img.fill(rounded_rect(w * 0.3, h * 0.04, w * 0.38, h * 0.95, 2), hex_color("D9D9E0"))
    cloth = polygon([(w * 0.38, h * 0.06), (w * 0.98, h * 0.18), (w * 0.38, h * 0.34)])

    def checks(x, y):
        return hex_color("E8283A") if (int(x / (w * 0.12)) + int(y / (w * 0.12))) % 2 else (1, 1, 1, 1)
    img.fill(cloth, checks)
    img.fill(outline(cloth, w * 0.03), hex_color("7A1420"))
    img.fill(circle(w * 0.34, h * 0.04, w * 0.07), hex_color("FFC928"))


# --- UI ----------------------------------------------------------------------------------------------

def panel(fill, border):
    def draw(img):
        w, h = img.width, img.height
        body = rounded_rect(3, 3, w - 3, h - 3, min(w, h) * 0.1)
        img.fill(body, lambda x, y: mix(shade(fill, 1.15), fill, y / h))
        img.fill(outline(rounded_rect(8, 8, w - 8, h - 8, min(w, h) * 0.08), 4), border)
    return draw


def button(img):
    w, h = img.width, img.height
    body = rounded_rect(2, 2, w - 2, h - 2, h * 0.28)
    top, bottom = hex_color("35B37A"), hex_color("1C7048")
    img.fill(body, lambda x, y: mix(top, bottom, y / h))
    img.fill(outline(body, 4), hex_color("0F4A2E"))
    img.fill(rounded_rect(w * 0.08, h * 0.1, w * 0.92, h * 0.3, h * 0.1), (1, 1, 1, 0.22))


def slider_track(img):
    w, h = img.width, img.height
    img.fill(rounded_rect(0, h * 0.2, w, h * 0.8, h * 0.3), hex_color("2B2B35"))
    img.fill(rounded_rect(4, h * 0.3, w - 4, h * 0.7, h * 0.2), hex_color("55556A"))


def map_button(locked):
    """A level's button on a stage's select screen: open (green, a play mark) or locked (grey, a padlock)."""
    def draw(img):
        w, h = img.width, img.height
        body = rounded_rect(2, 2, w - 2, h - 2, h * 0.2)
        top, bottom = (hex_color("8A8A94"), hex_color("55555E")) if locked else (hex_color("6CCB5F"), hex_color("2F8A3A"))
        img.fill(body, lambda x, y: mix(top, bottom, y / h))
        img.fill(outline(body, 4), hex_color("33333A") if locked else hex_color("1E5A26"))
        if locked:
            padlock(img, w * 0.82, h * 0.3, h * 0.32)
    return draw


def padlock(img, cx, cy, size):
    img.fill(outline(circle(cx, cy - size * 0.2, size * 0.28), size * 0.12), hex_color("D9D9E0"))
    img.fill(rounded_rect(cx - size * 0.42, cy - size * 0.15, cx + size * 0.42, cy + size * 0.5, size * 0.08),
             hex_color("F2C14E"))


def badge(fill, edge, mark):
    def draw(img):
        s = img.width
        disc = circle(s / 2, s / 2, s * 0.44)
        img.fill(outline(disc, s * 0.08), edge)
        img.fill(disc, lambda x, y: mix(shade(fill, 1.25), fill, y / s))
        mark(img, s)
    return draw


def crown_mark(img, s):
    shape = polygon([(s * 0.22, s * 0.66), (s * 0.22, s * 0.36), (s * 0.36, s * 0.5), (s * 0.5, s * 0.28),
                     (s * 0.64, s * 0.5), (s * 0.78, s * 0.36), (s * 0.78, s * 0.66)])
    img.fill(outline(shape, s * 0.05), hex_color("7A4E00"))
    img.fill(shape, (1, 1, 0.85, 1))


def lock_mark(img, s):
    padlock(img, s / 2, s * 0.5, s * 0.5)


def empty_leaf(img):
    s = img.width
    blade = leaf_shape(s / 2, s / 2, s * 0.86)
    img.fill(blade, hex_color("37474F", 0.85))
    img.fill(outline(blade, s * 0.06), hex_color("90A4AE"))


SOIL, GRASS = hex_color("8B5A2B"), hex_color("5DBB4A")

# path: (png width, png height, descriptor size in pixels or None for a plain PNG, drawing)
LOOKS = {}
for n in range(1, 19):
    LOOKS[f"Ball/ball{n}_rest"] = (64, 64, (50, 50), ball(n, False))
    LOOKS[f"Ball/ball{n}_bounce"] = (64, 64, (50, 50), ball(n, True))
LOOKS.update({
    # One tile per platform tag the ball tells apart; a platform tiles it along its collider.
    "Level/ground": (64, 64, (100, 100), tile(SOIL, GRASS)),
    "Level/double": (64, 64, (100, 100), tile(hex_color("8E5BD0"), hex_color("C9A8F5"), chevrons("up"))),
    "Level/straight_right": (64, 64, (100, 100), tile(hex_color("F08A24"), None, chevrons("right"))),
    "Level/straight_left": (64, 64, (100, 100), tile(hex_color("C9621A"), None, chevrons("left"))),
    "Level/mash": (64, 64, (100, 100), tile(hex_color("9A9AA0"), None, cracks)),
    "Level/bomb": (64, 64, (100, 100), tile(hex_color("B3302A"), None, bomb_mark)),
    "Level/wall_right": (64, 64, (100, 100), tile(hex_color("4A78B5"), None, wall_mark("right"))),
    "Level/wall_left": (64, 64, (100, 100), tile(hex_color("35598A"), None, wall_mark("left"))),
    "Level/wall": (64, 64, (100, 100), tile(hex_color("3F6AA0"))),
    "Level/mover": (64, 64, (100, 100), tile(hex_color("2A9D8F"), hex_color("8FE3D6"), chevrons("right"))),
    "Level/respawn_block": (64, 64, (100, 100), tile(hex_color("C07A2C"), hex_color("F2C46B"), comeback_mark)),
    "Level/respawn_spot": (64, 64, (100, 100), dashed_spot),
    "Level/portal": (64, 96, (100, 150), panel(hex_color("6A3FD0", 0.9), hex_color("E0D0FF"))),
    **gate_looks(),
    "Level/barrier": (64, 64, (100, 100), tile(hex_color("55596A"), None, hazard_stripes)),
    "Level/striker": (48, 40, (60, 50), striker),
    "Level/lamp_rest": (48, 48, (50, 50), lamp(False)),
    "Level/lamp_flash": (48, 48, (50, 50), lamp(True)),
    "Level/leaf": (64, 64, (60, 60), leaf()),
    "Level/flag": (64, 128, (100, 200), flag),
    "Level/cannon": (64, 96, (80, 120), cannon_barrel),
    "Level/cannon_base": (96, 64, (110, 70), cannon_base),
    "Level/stone": (64, 64, (60, 60), stone(False)),
    "Level/stone_lit": (64, 64, (60, 60), stone(True)),
    "Level/hatch": (64, 32, (80, 40), hatch),
    "Level/item_none": (32, 32, (30, 30), item(False)),
    "Level/item_held": (32, 32, (30, 30), item(True)),
    "Level/item_jump": (64, 64, (70, 70), jump_item("side")),
    "Level/item_up": (64, 64, (70, 70), jump_item("up")),
    "Level/heat_rest": (32, 32, (30, 30), heat(False)),
    "Level/heat_hit": (32, 32, (30, 30), heat(True)),
    "Level/panel": (400, 250, (800, 500), panel(hex_color("1C2B45", 0.94), hex_color("F5D27A"))),
    "Button": (240, 120, None, button),
    "Panel": (360, 240, None, panel(hex_color("2E2340", 0.95), hex_color("B9A4E8"))),
    "Leaf": (64, 64, None, leaf()),
    "GoldLeaf": (64, 64, None, leaf(gold=True)),
    "Slider": (240, 40, None, slider_track),
    # The select screens: a level open or locked, a leaf not yet earned ("Leaf" when it is), the boss
    # cleared or not.
    "MapButton": (200, 130, None, map_button(False)),
    "MapLocked": (200, 130, None, map_button(True)),
    "LeafEmpty": (48, 48, None, empty_leaf),
    "BossClear": (96, 96, None, badge(hex_color("E8B21E"), hex_color("7A4E00"), crown_mark)),
    "BossLocked": (96, 96, None, badge(hex_color("45273C"), hex_color("1E0F1A"), lock_mark)),
})


def shop_button(fill, mark):
    def draw(img):
        w, h = img.width, img.height
        body = rounded_rect(2, 2, w - 2, h - 2, h * 0.28)
        img.fill(body, lambda x, y: mix(shade(fill, 1.2), shade(fill, 0.8), y / h))
        img.fill(outline(body, 4), shade(fill, 0.45))
        if mark:
            mark(img, w, h)
    return draw


def tick(img, w, h):
    cx, cy, k = w * 0.82, h * 0.5, h * 0.22
    img.fill(segment(cx - k, cy, cx - k * 0.3, cy + k * 0.7, h * 0.1), (1, 1, 1, 0.95))
    img.fill(segment(cx - k * 0.3, cy + k * 0.7, cx + k, cy - k * 0.8, h * 0.1), (1, 1, 1, 0.95))


def lock_on_button(img, w, h):
    padlock(img, w * 0.82, h * 0.48, h * 0.42)


def portrait(n):
    """A character's picture in the shop: its ball, large, on a card of its colour."""
    def draw(img):
        s = img.width
        card = rounded_rect(4, 4, s - 4, s - 4, s * 0.12)
        base = ball_color(n)
        img.fill(card, lambda x, y: mix(mix(base, (1, 1, 1, 1), 0.7), mix(base, (1, 1, 1, 1), 0.4), y / s))
        img.fill(outline(card, 6), shade(base, 0.5))
        ball_img = Image(s, s)
        ball(n, False)(ball_img)
        # The ball at 70 % of the card, in its middle.
        k = 0.7
        off = s * (1 - k) / 2
        for y in range(s):
            for x in range(s):
                sx, sy = int((x - off) / k), int((y - off) / k)
                if 0 <= sx < s and 0 <= sy < s:
                    i = (sy * s + sx) * 4
                    a = ball_img.px[i + 3]
                    if a > 0:
                        j = (y * s + x) * 4
                        for c in range(3):
                            img.px[j + c] = ball_img.px[i + c] * a + img.px[j + c] * (1 - a)
                        img.px[j + 3] = a + img.px[j + 3] * (1 - a)
    return draw


def description(n):
    """A character's description card: its colour, its number and lines standing for the words."""
    def draw(img):
        w, h = img.width, img.height
        base = ball_color(n)
        card = rounded_rect(2, 2, w - 2, h - 2, h * 0.15)
        img.fill(card, hex_color("F4EEDC"))
        img.fill(outline(card, 4), shade(base, 0.6))
        img.fill(circle(h * 0.5, h * 0.5, h * 0.32), base)
        draw_number(img, str(n), h * 0.5, h * 0.5, h * 0.06, (1, 1, 1, 1), (0.1, 0.1, 0.12, 0.9))
        for i, length in enumerate((0.8, 0.65, 0.72)):
            y = h * (0.3 + 0.2 * i)
            img.fill(rounded_rect(h * 1.0, y - 3, h * 1.0 + (w - h * 1.2) * length, y + 3, 3), shade(base, 0.7))
    return draw


LOOKS.update({
    "BuyButton": (240, 120, None, shop_button(hex_color("F0C83C"), None)),
    "BuySuccess": (240, 120, None, shop_button(hex_color("5AC85A"), tick)),
    "Lock": (300, 120, None, shop_button(hex_color("5A5A62"), lock_on_button)),
    "Select": (300, 120, None, shop_button(hex_color("5096F0"), None)),
    "Picked": (300, 120, None, shop_button(hex_color("F05AA0"), tick)),
})


BOSS_COLOURS = {1: "7B3FA0", 2: "2F7F6F", 3: "A04A2A", 4: "3A5AA8", 5: "8A2040"}


def boss(kind, look):
    """A boss: a tall creature of its kind's colour; idle looks bob, a hit flashes pale, an attack opens
    its mouth and reddens its eyes."""
    def draw(img):
        w, h = img.width, img.height
        base = hex_color(BOSS_COLOURS.get(kind, "666666"))
        if look == "hit":
            base = mix(base, (1, 1, 1, 1), 0.6)
        lift = h * 0.02 if look == "idle1" else 0
        body = rounded_rect(w * 0.08, h * 0.12 - lift, w * 0.92, h * 0.98, w * 0.4)
        img.fill(outline(body, w * 0.05), shade(base, 0.45))
        img.fill(body, lambda x, y: mix(shade(base, 1.25), shade(base, 0.8), y / h))
        for i in range(kind):  # horns, one per kind, so kinds differ in shape too
            x = w * (0.2 + 0.6 * (i + 0.5) / kind)
            img.fill(polygon([(x - w * 0.07, h * 0.15 - lift), (x, h * 0.03 - lift), (x + w * 0.07, h * 0.15 - lift)]),
                     shade(base, 0.6))
        eye = hex_color("FF3030") if look == "attack" else (1, 1, 1, 1)
        for ex in (0.33, 0.67):
            img.fill(circle(w * ex, h * 0.3 - lift, w * 0.12), eye)
            img.fill(circle(w * ex, h * 0.3 - lift + (0 if look != "idle1" else w * 0.02), w * 0.05), (0.05, 0.05, 0.08, 1))
        mouth_h = h * (0.1 if look == "attack" else 0.02)
        img.fill(rounded_rect(w * 0.25, h * 0.42 - lift, w * 0.75, h * 0.42 - lift + mouth_h, w * 0.05),
                 (0.1, 0.02, 0.05, 1))
        for i in range(4):
            y = h * (0.58 + 0.09 * i)
            img.fill(rounded_rect(w * 0.3, y, w * 0.7, y + h * 0.025, 3), shade(base, 0.7))
    return draw


def missile(hit):
    def draw(img):
        s = img.width
        if hit:
            img.fill(star(s / 2, s / 2, s * 0.48, s * 0.22, 8), hex_color("FFB020"))
            img.fill(circle(s / 2, s / 2, s * 0.18), (1, 1, 0.85, 1))
            return
        body = rotated(rounded_rect(s * 0.3, s * 0.1, s * 0.7, s * 0.85, s * 0.2), s / 2, s / 2, 0)
        img.fill(polygon([(s * 0.3, s * 0.7), (s * 0.15, s * 0.95), (s * 0.5, s * 0.8), (s * 0.85, s * 0.95),
                          (s * 0.7, s * 0.7)]), hex_color("C0392B"))
        img.fill(body, hex_color("D9D9E0"))
        img.fill(circle(s / 2, s * 0.35, s * 0.09), hex_color("3A7BD5"))
    return draw


def boss_shot(img):
    s = img.width
    img.fill(circle(s / 2, s / 2, s * 0.45), hex_color("FF5A1F", 0.6))
    img.fill(circle(s / 2, s / 2, s * 0.3), hex_color("FFD23F"))


def launch_pad(img):
    w, h = img.width, img.height
    body = rounded_rect(2, h * 0.2, w - 2, h - 2, h * 0.25)
    img.fill(body, lambda x, y: hex_color("F2C14E") if int(x / (w / 8)) % 2 else hex_color("2B2B35"))
    img.fill(outline(body, 3), hex_color("1A1A20"))


def gauge(img):
    w, h = img.width, img.height
    body = rounded_rect(2, 2, w - 2, h - 2, h * 0.4)
    img.fill(body, lambda x, y: mix(hex_color("E8283A"), hex_color("9A1020"), y / h))
    img.fill(outline(body, 3), hex_color("3A0A10"))


def boss_looks(sizes):
    """The boss battles' sprites, at the sizes their scenes were made for (pixels at 100 per unit)."""
    looks = {}
    for path, size in sizes.items():
        name = path.removeprefix("Sprite/")
        w, h = size["width"], size["height"]
        if name.startswith("Boss/boss"):
            kind, look = name[len("Boss/boss"):].split("_")
            looks[name] = (96, 256, (w, h), boss(int(kind), look))
        elif name in ("Boss/missile_wait", "Boss/missile_hit"):
            looks[name] = (48, 48, (w, h), missile(name.endswith("hit")))
        elif name == "Boss/shot":
            looks[name] = (32, 32, (w, h), boss_shot)
        elif name == "Boss/pad":
            looks[name] = (128, 40, (w, h), launch_pad)
        elif name == "Boss/heart":
            looks[name] = (64, 64, (w, h), heat(True))
        elif name == "Boss/gauge":
            looks[name] = (300, 20, (w, h), gauge)
    return looks


def character_looks(picture, description_of):
    """The shop's pictures by resource path (under Resources/, not Sprite/): character c's picture is
    "Character/(picture[c])", its card "Description/Char(description_of[c])", both of its ball, c + 1."""
    looks = {}
    for c, k in picture.items():
        looks[f"Character/({k})"] = (160, 160, None, portrait(c + 1))
    for c, k in description_of.items():
        looks[f"Description/Char{k}"] = (260, 70, None, description(c + 1))
    return looks


def render_look(look):
    width, height, _, draw = look
    img = Image(width, height)
    draw(img)
    return img


def render(path):
    return render_look(LOOKS[path])
