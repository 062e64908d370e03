"""The vocabulary the level recipes are written in: a MapSketch being drawn and the deliberate
patterns placed on it (clusters, lanes, rings, grids, arcs, gated rooms, ledges with a prize,
screens that hide a cluster, rains of falling weights).

Units are metres on the floor plane: x right, z forward (away from the camera), the floor
centred at the origin. Angles of arcs are compass-like: 0 degrees is +z, 90 degrees is +x.
"""

import json
import math

# Longest side of each weight kind's look, metres: small dumbbell, dumbbell, kettlebell,
# barbell, plate stack, tyre, anvil, boulder, safe, truck.
SIZE = (0.35, 0.5, 0.5, 1.6, 0.8, 1.0, 0.9, 1.2, 1.3, 3.0)

# Default (w, h, d) of each obstacle look, metres.
LOOKS = {
    "crate": (1.5, 1.5, 1.5),
    "pillar": (1.0, 4.0, 1.0),
    "fence": (4.0, 1.6, 0.4),
    "rock": (2.4, 1.6, 2.0),
    "tree": (1.4, 5.0, 1.4),
    "bench": (2.0, 0.9, 0.7),
    "container": (6.0, 2.6, 2.4),
}

WALL_W, WALL_H, WALL_D = 2.0, 1.6, 0.6  # a breakable block at scale 1
FENCE_T = 0.4  # thickness of a room's fence (a container row is a container deep)
RAMP_RUN_PER_HEIGHT = 2.5  # a ledge's ramp runs 2.5 x its height outward


def wall_scale(level):
    """The uniform scale of a wall of strength `level` (1, 1.3, 1.69, 2.2, 2.86, ...)."""
    x = 1.0
    for _ in range(level):
        x += round(x * 0.3, 2)
    return x


def spacing(kind):
    """Centre distance between neighbouring weights of one kind in a pattern."""
    return SIZE[kind] + max(0.3, 0.25 * SIZE[kind])


def _r(v):
    return round(v, 3) + 0.0  # +0.0 turns -0.0 into 0.0


class MapSketch:
    """One map being drawn: the floor, the spawn point and the pieces, written out as the
    game's map file."""

    def __init__(self, name, theme, width, depth, spawn):
        self.name, self.theme = name, theme
        self.width, self.depth = width, depth
        self.spawn = spawn
        self.weights, self.walls, self.obstacles, self.ledges = [], [], [], []
        self.keep_out = []  # (x0, z0, x1, z1) a field leaves free: rooms, ledges and their ramps

    def weight(self, kind, x, z, y=0.0, bonus=False, falls=False):
        w = {"kind": kind, "x": _r(x), "z": _r(z)}
        if y:
            w["y"] = _r(y)
        if bonus:
            w["bonus"] = True
        if falls:
            w["falls"] = True
        self.weights.append(w)
        return w

    def wall(self, level, x, z, rot=0):
        self.walls.append({"level": level, "x": _r(x), "z": _r(z), "rotY": rot})

    def obstacle(self, look, x, z, w=None, h=None, d=None, rot=0):
        dw, dh, dd = LOOKS[look]
        self.obstacles.append({"look": look, "x": _r(x), "z": _r(z), "w": _r(w or dw), "h": _r(h or dh),
                               "d": _r(d or dd), "rotY": rot})

    def ledge(self, x, z, w, d, h, ramp=None):
        entry = {"x": _r(x), "z": _r(z), "w": _r(w), "d": _r(d), "h": _r(h)}
        if ramp:
            entry["ramp"] = ramp
        self.ledges.append(entry)
        run = RAMP_RUN_PER_HEIGHT * h  # the ramp, on the side it names, and the ledge itself
        grow = {"-x": (run, 0, 0, 0), "+x": (0, 0, run, 0), "-z": (0, run, 0, 0), "+z": (0, 0, 0, run)}
        gx0, gz0, gx1, gz1 = grow.get(ramp, (0, 0, 0, 0))
        self.keep_out.append((x - w / 2 - gx0, z - d / 2 - gz0, x + w / 2 + gx1, z + d / 2 + gz1))

    def to_json(self):
        """The map file's text: one piece per line, so a change shows as a small diff."""
        def block(key, items):
            if not items:
                return None
            lines = ",\n".join("    " + json.dumps(i, separators=(", ", ": ")) for i in items)
            return '  "%s": [\n%s\n  ]' % (key, lines)

        head = [
            '  "name": %s' % json.dumps(self.name),
            '  "floor": {"width": %s, "depth": %s}' % (_num(self.width), _num(self.depth)),
            '  "theme": "%s"' % self.theme,
            '  "spawn": {"x": %s, "z": %s}' % (_num(self.spawn[0]), _num(self.spawn[1])),
        ]
        parts = head + [b for b in (block("weights", self.weights), block("walls", self.walls),
                                    block("obstacles", self.obstacles), block("ledges", self.ledges)) if b]
        return "{\n" + ",\n".join(parts) + "\n}\n"


def _num(v):
    return json.dumps(int(v) if float(v).is_integer() else _r(v))


# ---------------------------------------------------------------------------------------------
# Weight patterns. Each returns the weights it placed.

def cluster(m, kind, x, z, n, bonus_centre=False, y=0.0):
    """A round heap of n weights packed in a sunflower spiral around (x, z)."""
    step = spacing(kind)
    golden = math.radians(137.508)
    scale = step * 0.55
    while True:
        pts = [(x + scale * math.sqrt(i + 0.5) * math.sin(i * golden),
                z + scale * math.sqrt(i + 0.5) * math.cos(i * golden)) for i in range(n)]
        if _min_gap(pts) >= step:
            break
        scale *= 1.04
    return [m.weight(kind, px, pz, y=y, bonus=bonus_centre and i == 0) for i, (px, pz) in enumerate(pts)]


def lane(m, kind, points, n, cols=1, bonus_end=False):
    """n weights evenly along the polyline `points`; cols=2 staggers them in two files."""
    marks = _along(points, n)
    placed = []
    for i, (px, pz, dx, dz) in enumerate(marks):
        off = 0.0
        if cols == 2:
            off = spacing(kind) * 0.6 * (1 if i % 2 else -1)
        placed.append(m.weight(kind, px - dz * off, pz + dx * off, bonus=bonus_end and i == n - 1))
    assert _min_gap([(w["x"], w["z"]) for w in placed]) >= SIZE[kind] + 0.1, "lane too short for %d weights" % n
    return placed


def trail(m, groups, points, cols=2, gap=1.0):
    """Groups of weights laid one after another along the polyline `points`, each group
    [(kind, n), ...] at its own spacing, staggered in two files when cols=2: the way a level
    warms the player up through the light kinds. Where the path bends, a weight moves on until
    it clears the ones before it."""
    length = sum(math.hypot(bx - ax, bz - az) for (ax, az), (bx, bz) in zip(points, points[1:]))
    placed, t = [], 0.0
    for kind, n in groups:
        step = spacing(kind) * (0.55 if cols == 2 else 1.0)
        for i in range(n):
            while True:
                assert t <= length + 1e-6, "trail too short for its groups"
                px, pz, dx, dz = _at(points, t)
                off = spacing(kind) * 0.6 * (1 if i % 2 else -1) if cols == 2 else 0.0
                x, z = px - dz * off, pz + dx * off
                if all(math.hypot(x - w["x"], z - w["z"]) >= max(SIZE[kind], SIZE[w["kind"]]) + 0.1
                       for w in placed[-12:]):
                    break
                t += 0.1
            placed.append(m.weight(kind, x, z))
            t += step
        t += gap
    return placed


def ring(m, kind, x, z, r, n, phase=0.0):
    """n weights evenly on a circle of radius r."""
    assert 2 * math.pi * r / n >= spacing(kind) - 1e-6, "ring too tight for kind %d" % kind
    return arc(m, kind, x, z, r, phase, phase + 360.0 * (n - 1) / n, n)


def arc(m, kind, x, z, r, a0, a1, n):
    """n weights on a circular arc from compass angle a0 to a1 (degrees, 0 = +z, 90 = +x)."""
    out = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * (i / (n - 1) if n > 1 else 0.5))
        out.append(m.weight(kind, x + r * math.sin(a), z + r * math.cos(a)))
    return out


def grid(m, kind, x, z, cols, rows, step=None, y=0.0, bonus_centre=False, count=None):
    """cols x rows weights centred on (x, z), row by row; `count` stops early."""
    s = step or spacing(kind)
    out = []
    for j in range(rows):
        for i in range(cols):
            if count is not None and len(out) == count:
                return out
            px = x + (i - (cols - 1) / 2) * s
            pz = z + (j - (rows - 1) / 2) * s
            centre = bonus_centre and i == cols // 2 and j == rows // 2
            out.append(m.weight(kind, px, pz, y=y, bonus=centre))
    return out


def rain(m, kind, x, z, n, height=8.0):
    """A heap of falling weights that drop onto (x, z) when the level starts."""
    placed = cluster(m, kind, x, z, n)
    for i, w in enumerate(placed):
        w["y"] = _r(height + (i % 3) * 1.5)
        w["falls"] = True
    return placed


# ---------------------------------------------------------------------------------------------
# Structures.

def room(m, level, x, z, w, d, gate="-z", gate_at=0.0, open_sides=(), look="fence", height=None):
    """A fenced room with inner size w x d around (x, z) whose only way in is a breakable wall
    of strength `level` in the `gate` side (offset gate_at along that side). Sides listed in
    open_sides are left out (the map's own fence closes them). Returns the inner rectangle
    (x0, z0, x1, z1)."""
    s = wall_scale(level)
    if look == "container":  # rows of containers, stacked as high as the gate
        t = LOOKS["container"][2]
        h = height or LOOKS["container"][1] * math.ceil(WALL_H * s / LOOKS["container"][1])
    else:
        t = FENCE_T
        h = height or max(2.0, WALL_H * s)
    gap = WALL_W * s - 0.2  # the block overlaps each fence end by 0.1
    x0, x1, z0, z1 = x - w / 2, x + w / 2, z - d / 2, z + d / 2
    edges = {"-x": (x0, -m.width / 2), "+x": (x1, m.width / 2), "-z": (z0, -m.depth / 2), "+z": (z1, m.depth / 2)}
    for side in open_sides:
        assert abs(edges[side][0] - edges[side][1]) < 0.01, "open side %s is not on the map's edge" % side
    # A fence runs on past the corner to close it, unless the side it meets is left open.
    def end(side):
        return 0.0 if side in open_sides else t
    sides = {  # side -> (fixed coordinate, along from, along to, runs along x?)
        "-z": (z0 - t / 2, x0 - end("-x"), x1 + end("+x"), True),
        "+z": (z1 + t / 2, x0 - end("-x"), x1 + end("+x"), True),
        "-x": (x0 - t / 2, z0 - end("-z"), z1 + end("+z"), False),
        "+x": (x1 + t / 2, z0 - end("-z"), z1 + end("+z"), False),
    }
    for side, (fixed, a, b, along_x) in sides.items():
        if side in open_sides:
            continue
        if side == gate:
            centre = (a + b) / 2 + gate_at
            assert centre - gap / 2 > a + 0.2 and centre + gap / 2 < b - 0.2, "gate does not fit its side"
            pieces = [(a, centre - gap / 2), (centre + gap / 2, b)]
            bx, bz = (centre, fixed) if along_x else (fixed, centre)
            m.wall(level, bx, bz, 0 if along_x else 90)
        else:
            pieces = [(a, b)]
        for p0, p1 in pieces:
            mid, length = (p0 + p1) / 2, p1 - p0
            if along_x:
                m.obstacle(look, mid, fixed, length, h, t)
            else:
                m.obstacle(look, fixed, mid, t, h, length)
    m.keep_out.append((x0 - t, z0 - t, x1 + t, z1 + t))
    return (x0, z0, x1, z1)


def ledge_with_prize(m, x, z, w, d, h, ramp, kind, n, bonus=True):
    """A raised platform with a ramp and n weights of `kind` on top, the middle one a bonus."""
    m.ledge(x, z, w, d, h, ramp)
    step = spacing(kind)
    cols = max(1, min(n, int((w - SIZE[kind] - 0.4) // step) + 1))
    rows = (n + cols - 1) // cols
    assert (rows - 1) * step + SIZE[kind] + 0.4 <= d, "the prize does not fit on the ledge"
    placed = grid(m, kind, x, z, cols, rows, y=h, count=n)
    if bonus:
        placed[len(placed) // 2]["bonus"] = True
    return placed


def screen(m, look, x, z, length, along="x", gap=0.0):
    """A row of obstacles of one look centred on (x, z), `length` long, that blocks the view."""
    lw, lh, ld = LOOKS[look]
    piece = lw if along == "x" else ld
    count = max(1, int(round((length + gap) / (piece + gap))))
    total = count * piece + (count - 1) * gap
    for i in range(count):
        off = -total / 2 + piece / 2 + i * (piece + gap)
        if along == "x":
            m.obstacle(look, x + off, z)
        else:
            m.obstacle(look, x, z + off, lw, lh, ld, 90 if look in ("fence", "container", "bench") else 0)


def hidden_cluster(m, kind, x, z, n, look="container", towards=(0.0, -1.0), dist=None, length=None,
                   bonus_centre=False):
    """A cluster at (x, z) with a screen of obstacles between it and the direction `towards`
    (usually the spawn), so the player only sees it after walking round. The screen is as wide
    as the cluster unless `length` is given."""
    placed = cluster(m, kind, x, z, n, bonus_centre=bonus_centre)
    radius = max(math.hypot(w["x"] - x, w["z"] - z) for w in placed) + SIZE[kind] / 2
    tx, tz = towards
    k = math.hypot(tx, tz)
    tx, tz = tx / k, tz / k
    far = dist or radius + 1.6
    along = "x" if abs(tz) >= abs(tx) else "z"
    screen(m, look, x + tx * far, z + tz * far, length or 2 * radius + 1.0, along)
    return placed


def tree_line(m, points, n, look="tree"):
    """Obstacles of one look evenly along a polyline (an avenue, a shoreline of rocks)."""
    for px, pz, _, _ in _along(points, n):
        m.obstacle(look, px, pz)


# ---------------------------------------------------------------------------------------------

def _along(points, n):
    """n marks evenly along a polyline: (x, z, unit dx, unit dz)."""
    total = sum(math.hypot(bx - ax, bz - az) for (ax, az), (bx, bz) in zip(points, points[1:]))
    return [_at(points, total * (i / (n - 1) if n > 1 else 0.5)) for i in range(n)]


def _at(points, t):
    """The point at arc length t along a polyline, with the unit direction there."""
    for (ax, az), (bx, bz) in zip(points, points[1:]):
        length = math.hypot(bx - ax, bz - az)
        if t <= length or (bx, bz) == points[-1]:
            f = t / length
            return ax + (bx - ax) * f, az + (bz - az) * f, (bx - ax) / length, (bz - az) / length
        t -= length
    raise AssertionError("empty polyline")


def _min_gap(pts):
    best = float("inf")
    for i in range(len(pts)):
        for j in range(i + 1, len(pts)):
            best = min(best, math.hypot(pts[i][0] - pts[j][0], pts[i][1] - pts[j][1]))
    return best



def field(m, groups, margin=1.2, spawn_clear=4.0, seed=1):
    """Weights strewn evenly over the floor that the map's other pieces leave free: a jittered
    grid of cells clear of every weight and obstacle placed so far and of the spawn, filled by
    the groups [(kind, n), ...] in order from the cells nearest the spawn outwards, outside the
    rooms and the ledges with their ramps. A bonus level's extra field, and on a normal level
    the light weights strewn between its pieces: spread this wide, the walk, not the count, sets
    how long a round takes and how much a player gathers before the time runs out."""
    kinds = [kind for kind, n in groups for _ in range(n)]
    biggest = max(spacing(k) for k in kinds)
    sx, sz = m.spawn
    blocked = [(o["x"], o["z"], max(o["w"], o["d"]) / 2 + 0.6) for o in m.obstacles]
    # Two weights keep as far apart as the larger is long (the maps' rule).
    blocked += [(w["x"], w["z"], max(SIZE[w["kind"]], max(SIZE[k] for k in kinds))) for w in m.weights]
    blocked += [(w["x"], w["z"], WALL_W * wall_scale(w["level"]) / 2 + 0.6) for w in m.walls]
    state = [seed * 2654435761 % 2**32 or 1]

    def jitter():  # a small deterministic xorshift, the same on every run
        v = state[0]
        v ^= (v << 13) & 0xFFFFFFFF
        v ^= v >> 17
        v ^= (v << 5) & 0xFFFFFFFF
        state[0] = v
        return v / 2**32 - 0.5

    step = 2 * math.sqrt((m.width - 2 * margin) * (m.depth - 2 * margin) / len(kinds))
    while True:
        cols, rows = int((m.width - 2 * margin) / step), int((m.depth - 2 * margin) / step)
        cells = []
        for j in range(rows):
            for i in range(cols):
                x = -m.width / 2 + margin + (i + 0.5) * (m.width - 2 * margin) / cols
                z = -m.depth / 2 + margin + (j + 0.5) * (m.depth - 2 * margin) / rows
                if math.hypot(x - sx, z - sz) < spawn_clear:
                    continue
                if any(math.hypot(x - bx, z - bz) < r + step / 2 for bx, bz, r in blocked):
                    continue
                if any(x0 - step / 2 < x < x1 + step / 2 and z0 - step / 2 < z < z1 + step / 2
                       for x0, z0, x1, z1 in m.keep_out):
                    continue
                cells.append((math.hypot(x - sx, z - sz), x, z))
        if len(cells) >= len(kinds):
            break
        step *= 0.97
    assert step >= biggest, "field too small for its heaviest kind"
    cells.sort()
    # Every cell kept evenly when there are more than weights, so the field covers the floor.
    picked = [cells[int(i * len(cells) / len(kinds))] for i in range(len(kinds))]
    placed = []
    for kind, (_, x, z) in zip(kinds, picked):
        room = max(0.0, step - spacing(kind)) * 0.8  # the jitter keeps neighbours clear
        placed.append(m.weight(kind, x + jitter() * room, z + jitter() * room))
    return placed
