"""A small antialiased rasteriser for the placeholder sprites: shapes are signed distance functions in
pixels (negative inside), filled with a colour or a shading function, composited "over" in straight
alpha. Also the PNG writer and reader (RGBA, 8 bits, no interlace) the generator needs."""

import math
import struct
import zlib


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def shade(color, factor):
    return (clamp(color[0] * factor), clamp(color[1] * factor), clamp(color[2] * factor), color[3])


def hsv(h, s, v, a=1.0):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (r, g, b, a)


# --- shapes: each returns (distance function, bounding box) -------------------------------------------

def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def ellipse(cx, cy, rx, ry):
    k = min(rx, ry)
    return (lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k), (cx - rx, cy - ry, cx + rx, cy + ry)


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    radius = min(radius, hx, hy)

    def d(x, y):
        qx, qy = abs(x - cx) - hx + radius, abs(y - cy) - hy + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d, (x0, y0, x1, y1)


def segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def d(x, y):
        t = clamp(((x - ax) * dx + (y - ay) * dy) / length2)
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    w = width / 2
    return d, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w)


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1e-9))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return d, (min(xs), min(ys), max(xs), max(ys))


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def outline(shape, width):
    d, (x0, y0, x1, y1) = shape
    w = width / 2
    return (lambda x, y: abs(d(x, y)) - w), (x0 - w, y0 - w, x1 + w, y1 + w)


def union(*shapes):
    ds = [s[0] for s in shapes]
    boxes = [s[1] for s in shapes]
    return (lambda x, y: min(f(x, y) for f in ds)), (min(b[0] for b in boxes), min(b[1] for b in boxes),
                                                     max(b[2] for b in boxes), max(b[3] for b in boxes))


def intersect(shape, clip):
    d, box = shape
    c, cbox = clip
    return (lambda x, y: max(d(x, y), c(x, y))), (max(box[0], cbox[0]), max(box[1], cbox[1]),
                                                  min(box[2], cbox[2]), min(box[3], cbox[3]))


def subtract(shape, hole):
    d, box = shape
    h = hole[0]
    return (lambda x, y: max(d(x, y), -h(x, y))), box


def squashed(shape, cx, cy, sx, sy):
    """The shape stretched by sx, sy about (cx, cy)."""
    d, (x0, y0, x1, y1) = shape
    k = min(sx, sy)
    return (lambda x, y: d(cx + (x - cx) / sx, cy + (y - cy) / sy) * k), \
        (cx + (x0 - cx) * sx, cy + (y0 - cy) * sy, cx + (x1 - cx) * sx, cy + (y1 - cy) * sy)


def rotated(shape, cx, cy, degrees):
    d, (x0, y0, x1, y1) = shape
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    r = max(math.hypot(x - cx, y - cy) for x in (x0, x1) for y in (y0, y1))
    return (lambda x, y: d(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)), \
        (cx - r, cy - r, cx + r, cy + r)


class Image:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [0.0] * (width * height * 4)

    def fill(self, shape, paint):
        """Paints the shape with a colour (r, g, b, a in 0..1) or a function of (x, y) giving one."""
        d, (x0, y0, x1, y1) = shape
        constant = not callable(paint)
        px, w = self.px, self.width
        for y in range(max(0, int(y0) - 1), min(self.height, int(math.ceil(y1)) + 1)):
            cy = y + 0.5
            for x in range(max(0, int(x0) - 1), min(w, int(math.ceil(x1)) + 1)):
                cover = 0.5 - d(x + 0.5, cy)
                if cover <= 0:
                    continue
                r, g, b, a = paint if constant else paint(x + 0.5, cy)
                a *= cover if cover < 1 else 1
                if a <= 0:
                    continue
                i = (y * w + x) * 4
                da = px[i + 3] * (1 - a)
                out = a + da
                px[i] = (r * a + px[i] * da) / out
                px[i + 1] = (g * a + px[i + 1] * da) / out
                px[i + 2] = (b * a + px[i + 2] * da) / out
                px[i + 3] = out

    def rows(self):
        """The pixels as 8-bit RGBA rows."""
        data = bytes(int(v * 255 + 0.5) for v in self.px)
        stride = self.width * 4
        return [data[y * stride:(y + 1) * stride] for y in range(self.height)]


def encode_png(image):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in image.rows())
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
        chunk(b"IEND", b"")


def decode_png_pixels(data):
    """(width, height, filtered scanlines) of an RGBA PNG, for comparing two files' pictures; None when
    the data is not such a PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, idat, size = 8, b"", None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if size is None:
        return None
    try:
        return size[0], size[1], zlib.decompress(idat)
    except zlib.error:
        return None
