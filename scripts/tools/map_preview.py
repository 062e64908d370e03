"""Top-down preview of a map as a PNG: the floor and its fence, ledges (ramps striped),
obstacles, breakable walls coloured and numbered by strength, weights coloured by kind (falling
ones drawn square, bonus ones ringed in gold) and the spawn point (white arrow facing +z).
+z is up in the picture, +x to the right. Standard library only (zlib for the PNG)."""

import math
import struct
import zlib

from map_patterns import SIZE, WALL_D, WALL_W, RAMP_RUN_PER_HEIGHT, wall_scale

PX = 12  # pixels per metre
MARGIN = 1.5  # metres of border round the floor
LEGEND = 44  # pixels below the map for the legend

THEME = {"park": (118, 176, 98), "beach": (226, 208, 150), "yard": (180, 172, 152),
         "dock": (128, 146, 160), "city": (160, 160, 164)}
LOOK = {"crate": (150, 104, 58), "pillar": (205, 205, 198), "fence": (120, 84, 52),
        "rock": (110, 110, 106), "tree": (38, 96, 44), "bench": (170, 120, 70),
        "container": (52, 92, 140)}
KIND = [(240, 240, 240), (120, 200, 255), (40, 110, 230), (40, 190, 170), (120, 210, 60),
        (250, 220, 40), (250, 140, 30), (230, 50, 40), (200, 40, 160), (90, 30, 110)]
WALL = [(255, 236, 150), (250, 200, 90), (240, 160, 60), (225, 115, 45), (205, 75, 40),
        (175, 45, 45), (140, 30, 60), (105, 25, 75), (75, 20, 85), (50, 15, 70)]
GOLD, BLACK, WHITE = (255, 200, 0), (20, 20, 20), (255, 255, 255)

# 3 x 5 pixel digits, one string of 15 bits per digit, row by row.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111",
          "101101111001001", "111100111001111", "111100111101111", "111001010010010",
          "111101111101111", "111101111001111"]


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = bytearray(bytes(colour) * (w * h))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                self.dot(x, y, c)

    def shape(self, cx, cy, reach, inside, c):
        """Fills every pixel within `reach` of (cx, cy) for which inside(dx, dy) holds."""
        for y in range(int(cy - reach) - 1, int(cy + reach) + 2):
            for x in range(int(cx - reach) - 1, int(cx + reach) + 2):
                if inside(x + 0.5 - cx, y + 0.5 - cy):
                    self.dot(x, y, c)

    def digit(self, x, y, n, c, scale=2):
        for k, ch in enumerate(str(n)):
            bits = DIGITS[int(ch)]
            for i, b in enumerate(bits):
                if b == "1":
                    self.rect(x + (k * 4 + i % 3) * scale, y + (i // 3) * scale,
                              x + (k * 4 + i % 3 + 1) * scale, y + (i // 3 + 1) * scale, c)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def render(data):
    """The preview of one map file's parsed JSON, as PNG bytes."""
    fw, fd = data["floor"]["width"], data["floor"]["depth"]
    w = int((fw + 2 * MARGIN) * PX)
    h = int((fd + 2 * MARGIN) * PX) + LEGEND
    cv = Canvas(w, h, (46, 46, 50))

    def to_px(x, z):
        return (x + fw / 2 + MARGIN) * PX, (fd / 2 - z + MARGIN) * PX

    def box(x, z, hw, hd, rot, c, outline=None):
        cx, cy = to_px(x, z)
        a = math.radians(rot)
        ca, sa = math.cos(a), math.sin(a)
        reach = math.hypot(hw, hd) * PX + 1

        def local(dx, dy):  # picture offset -> the box's own axes (picture y runs along -z)
            wx, wz = dx / PX, -dy / PX
            return wx * ca - wz * sa, wx * sa + wz * ca

        if outline:
            cv.shape(cx, cy, reach, lambda dx, dy: _in(local(dx, dy), hw + 1.5 / PX, hd + 1.5 / PX), outline)
        cv.shape(cx, cy, reach, lambda dx, dy: _in(local(dx, dy), hw, hd), c)

    # Fence round the floor, the floor, a 5 m grid.
    x0, y0 = to_px(-fw / 2, fd / 2)
    x1, y1 = to_px(fw / 2, -fd / 2)
    cv.rect(x0 - 0.5 * PX, y0 - 0.5 * PX, x1 + 0.5 * PX, y1 + 0.5 * PX, (96, 66, 40))
    floor = THEME[data["theme"]]
    cv.rect(x0, y0, x1, y1, floor)
    line = _shade(floor, 0.9)
    for gx in range(-int(fw // 10) * 5, int(fw / 2) + 1, 5):
        px, _ = to_px(gx, 0)
        cv.rect(px, y0, px + 1, y1, line)
    for gz in range(-int(fd // 10) * 5, int(fd / 2) + 1, 5):
        _, py = to_px(0, gz)
        cv.rect(x0, py, x1, py + 1, line)

    for l in data.get("ledges", []):
        _draw_ledge(cv, box, to_px, l, floor)
    for o in data.get("obstacles", []):
        box(o["x"], o["z"], o["w"] / 2, o["d"] / 2, o.get("rotY", 0), LOOK[o["look"]], BLACK)
    for wl in data.get("walls", []):
        s = wall_scale(wl["level"])
        box(wl["x"], wl["z"], WALL_W * s / 2, WALL_D * s / 2, wl.get("rotY", 0), WALL[min(wl["level"], 9)], BLACK)
        cx, cy = to_px(wl["x"], wl["z"])
        cv.digit(int(cx) - 3, int(cy) - 5, wl["level"], WHITE if wl["level"] >= 4 else BLACK)
    for wt in data["weights"]:
        _draw_weight(cv, to_px, wt)
    _draw_spawn(cv, to_px, data["spawn"])
    _draw_legend(cv, h - LEGEND + 10, sorted({wt["kind"] for wt in data["weights"]}))
    return cv.png()


def _in(local, hw, hd):
    return abs(local[0]) <= hw and abs(local[1]) <= hd


def _draw_ledge(cv, box, to_px, l, floor):
    top = _shade(floor, 1.25)
    box(l["x"], l["z"], l["w"] / 2, l["d"] / 2, 0, top, _shade(floor, 0.5))
    ramp = l.get("ramp")
    if not ramp:
        return
    run = RAMP_RUN_PER_HEIGHT * l["h"]
    if ramp in ("+x", "-x"):
        sgn = 1 if ramp == "+x" else -1
        rx, rz, hw, hd = l["x"] + sgn * (l["w"] + run) / 2, l["z"], run / 2, l["d"] / 2
    else:
        sgn = 1 if ramp == "+z" else -1
        rx, rz, hw, hd = l["x"], l["z"] + sgn * (l["d"] + run) / 2, l["w"] / 2, run / 2
    box(rx, rz, hw, hd, 0, _shade(floor, 1.1))
    cx, cy = to_px(rx, rz)
    stripe = _shade(floor, 0.8)
    cv.shape(cx, cy, math.hypot(hw, hd) * PX,
             lambda dx, dy: abs(dx) <= hw * PX and abs(dy) <= hd * PX and int(dx + dy + 1000) % 6 < 2, stripe)


def _draw_weight(cv, to_px, wt):
    cx, cy = to_px(wt["x"], wt["z"])
    r = max(2.5, SIZE[wt["kind"]] / 2 * PX)
    colour = KIND[wt["kind"]]
    if wt.get("bonus"):
        cv.shape(cx, cy, r + 4, lambda dx, dy: r + 1.5 <= math.hypot(dx, dy) <= r + 3.5, GOLD)
    if wt.get("falls"):
        cv.shape(cx, cy, r + 1, lambda dx, dy: max(abs(dx), abs(dy)) <= r + 1, BLACK)
        cv.shape(cx, cy, r, lambda dx, dy: max(abs(dx), abs(dy)) <= r, colour)
    else:
        cv.shape(cx, cy, r + 1, lambda dx, dy: math.hypot(dx, dy) <= r + 1, BLACK)
        cv.shape(cx, cy, r, lambda dx, dy: math.hypot(dx, dy) <= r, colour)


def _draw_spawn(cv, to_px, spawn):
    cx, cy = to_px(spawn["x"], spawn["z"])
    size = 1.0 * PX

    def arrow(dx, dy, grow):
        # A triangle pointing up the picture (+z): apex at -size, base at +size.
        return -size - grow <= dy <= size * 0.7 + grow and abs(dx) <= (dy + size) * 0.55 + grow

    cv.shape(cx, cy, size * 1.6, lambda dx, dy: arrow(dx, dy, 1.5), BLACK)
    cv.shape(cx, cy, size * 1.6, lambda dx, dy: arrow(dx, dy, 0), WHITE)


def _draw_legend(cv, y, kinds):
    x = 10
    for k in kinds:
        cv.shape(x + 8, y + 8, 9, lambda dx, dy: math.hypot(dx, dy) <= 8, BLACK)
        cv.shape(x + 8, y + 8, 8, lambda dx, dy: math.hypot(dx, dy) <= 7, KIND[k])
        cv.digit(x + 20, y + 3, k, WHITE)
        x += 40
