#!/usr/bin/env python3
"""Designs the hole game's maps: writes content/data/maps/levelNN.json and the previews
docs/maps/levelNN.png, and prints each level's balance against the shipped tables.

Every level is one short recipe below, composed from the patterns of map_patterns.py. The
committed JSON files are the content; edit a recipe and run this again to change a map.

    python3 scripts/tools/design_maps.py          # every level
    python3 scripts/tools/design_maps.py 3 7      # only levels 3 and 7 (counted from 1)
    python3 scripts/tools/design_maps.py --check  # print the table only, write nothing

Growth in the table: starting at size level 0 and taking the liftable weights lightest
first, the size level reached and the newest kind on the map (it must reach that kind). The
table ignores walls and distances; the map tests (tests/game/maps) check those too, on a grid
of where the character can walk.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from map_patterns import (MapSketch, arc, cluster, field, grid, hidden_cluster, lane,  # noqa: E402
                          ledge_with_prize, rain, ring, room, trail, tree_line)
import map_preview  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "content", "data")
DOCS = os.path.join(ROOT, "docs", "maps")


# ---------------------------------------------------------------------------------------------
# The recipes, one per level (counted from 1).

def level01():
    """Tutorial: a trail of small dumbbells winding up the lawn to a heap with a bonus."""
    m = MapSketch("Park gym", "park", 24, 36, (0, -15))
    lane(m, 0, [(0, -11), (0, -4), (3, -1), (5, 3), (2, 7), (-3, 9)], 16)
    cluster(m, 0, -5, 13, 6, bonus_centre=True)
    tree_line(m, [(-9, -14), (-9, 8)], 5)
    tree_line(m, [(9, -12), (9, 14)], 5)
    m.obstacle("bench", -4, -6)
    m.obstacle("bench", 7, 8, rot=90)
    m.obstacle("rock", 3, 13)
    return m


def level02():
    """Grow on a lane, then dumbbells in a ring, a small gated pen, a hidden heap and a ledge."""
    m = MapSketch("Riverside lawn", "park", 30, 44, (0, -17))
    lane(m, 0, [(0, -12), (0, -3)], 16, cols=2)
    cluster(m, 0, -7, -8, 9)
    ring(m, 1, 0, 4, 2.5, 8)
    x0, z0, x1, z1 = room(m, 1, -12, 14, 6, 5, gate="-z", open_sides=("-x",))
    grid(m, 1, (x0 + x1) / 2, (z0 + z1) / 2 + 0.3, 3, 2, step=1.4)
    hidden_cluster(m, 1, 7, 11, 5, look="tree", towards=(-0.4, -1))
    ledge_with_prize(m, 8, -6, 4, 4, 1.0, "-x", 1, 1)
    tree_line(m, [(-11, -15), (-11, 4)], 4)
    field(m, [(0, 90), (1, 70)], seed=2, spawn_clear=6.5)  # a longer walk, clear of the start
    return m


def level03():
    """Kettlebells arrive: a pen at the top, a heap behind crates and a ledge with a bonus."""
    m = MapSketch("Backyard", "yard", 30, 44, (0, -18))
    lane(m, 0, [(0, -13), (0, -7), (-4, -3)], 12, cols=2)
    cluster(m, 0, 4, -9, 8)
    arc(m, 1, -4, 3, 3.0, 100, 260, 8)
    grid(m, 1, 4, 2, 4, 2, step=1.1)
    x0, z0, x1, z1 = room(m, 2, 0, 15, 8, 6, gate="-z")
    grid(m, 2, 0, (z0 + z1) / 2 + 0.4, 4, 2, step=1.6)
    hidden_cluster(m, 2, -8, 10, 6, look="crate", towards=(0.3, -1))
    ledge_with_prize(m, 9, 10, 4, 5, 1.2, "-z", 2, 4)
    lane(m, 2, [(11, -6), (11, 1)], 4)
    m.obstacle("pillar", -10, -12)
    m.obstacle("pillar", 10, -13)
    m.obstacle("bench", -9, 2, rot=90)
    field(m, [(0, 75), (1, 70), (2, 50)], seed=3, spawn_clear=6.5)  # a longer walk, clear of the start
    return m


def level04():
    """A crate stack splits the yard: dumbbells on both sides, kettlebells round a pillar, a pen
    in the corner, a ledge and the first falling weights."""
    m = MapSketch("Workshop yard", "yard", 30, 44, (0, -17))
    grid(m, 0, 0, -11.5, 5, 4, step=0.9)
    for cx in (-1.6, 0, 1.6):
        m.obstacle("crate", cx, -4.5)
        m.obstacle("crate", cx, -3.0)
    lane(m, 1, [(-5, -8), (-5, 0)], 8)
    lane(m, 1, [(5, -8), (5, 0)], 8)
    m.obstacle("pillar", 0, 6, 1.4, 4, 1.4)
    ring(m, 2, 0, 6, 3.2, 10)
    x0, z0, x1, z1 = room(m, 2, -11.5, 19, 7, 6, gate="+x", open_sides=("-x", "+z"))
    grid(m, 2, (x0 + x1) / 2 - 0.3, (z0 + z1) / 2, 3, 3, step=1.5)
    ledge_with_prize(m, 10, 14, 5, 4, 1.4, "-z", 2, 5)
    rain(m, 2, 3, 14, 5)
    m.obstacle("crate", 11, -12)
    m.obstacle("crate", -11, -6)
    m.obstacle("crate", -11.6, -7.6, 1.0, 1.0, 1.0)
    field(m, [(0, 65), (1, 60), (2, 75)], seed=4, spawn_clear=6.5)  # a longer walk, clear of the start
    return m


def level05():
    """Bonus: rows of weights laid out like a crop field, light ones first, barbells at the top."""
    m = MapSketch("Beach bonanza", "beach", 36, 50, (0, -15))
    grid(m, 0, 0, -10.5, 10, 3, step=0.75)
    grid(m, 1, 0, -7.2, 10, 2, step=0.9)
    grid(m, 2, 0, -4.6, 10, 2, step=0.95)
    barbells = grid(m, 3, 0, 4.0, 6, 4, step=2.0)
    for w in (barbells[0], barbells[5], barbells[18], barbells[23]):
        w["bonus"] = True
    tree_line(m, [(-11, -14), (-11, 14)], 5)
    tree_line(m, [(11, -14), (11, 14)], 5)
    m.obstacle("rock", 0, 13)
    field(m, [(1, 50), (2, 46)], seed=5)
    return m


def level06():
    """Barbells: a pen at the end of the boardwalk, a ledge over the sand, a shower of them."""
    m = MapSketch("Boardwalk", "beach", 32, 46, (0, -21))
    lane(m, 0, [(0, -16), (0, -9)], 12, cols=2)
    cluster(m, 0, -6, -14, 8)
    arc(m, 1, 6, -6, 3.0, 200, 340, 8)
    m.obstacle("rock", 6, -6)
    lane(m, 1, [(-8, -7), (-8, 0)], 7)
    grid(m, 2, 0, 0, 4, 2, step=1.2)
    hidden_cluster(m, 2, 9, 5, 8, look="rock", towards=(-0.5, -1))
    x0, z0, x1, z1 = room(m, 3, 0, 20, 12, 6, gate="-z", open_sides=("+z",))
    grid(m, 3, 0, (z0 + z1) / 2 + 0.5, 5, 2, step=2.2)
    ledge_with_prize(m, -10, 9, 6, 5, 1.5, "+x", 3, 3)
    arc(m, 3, -4, 17, 4.5, 200, 290, 4)
    arc(m, 3, -8, 1, 4.0, 10, 80, 2)
    rain(m, 3, 10.5, 12, 5)
    tree_line(m, [(-13, -18), (-13, 2)], 4)
    m.obstacle("bench", 4, -13, rot=90)
    m.obstacle("bench", -4, 6)
    field(m, [(0, 55), (1, 50), (2, 45)], seed=6, spawn_clear=6.5)  # a longer walk, clear of the start
    return m


def level07():
    """From the dunes in the corner to the lighthouse: a ring of barbells round its foot, a
    walled pen in the far corner and a diagonal lane between them."""
    m = MapSketch("Lighthouse point", "beach", 32, 46, (-12, -20))
    lane(m, 0, [(-12, -16), (-7, -11), (0, -11)], 12, cols=2)
    cluster(m, 0, -5, -17, 8)
    m.obstacle("tree", 4, -8)
    ring(m, 1, 4, -8, 2.2, 8)
    lane(m, 1, [(8, -14), (12, -8)], 7)
    hidden_cluster(m, 2, -10, 2, 8, look="rock", towards=(0.4, -1))
    arc(m, 2, 6, 0, 3.0, 220, 360, 8)
    m.obstacle("pillar", 9.5, 16, 3.0, 9.0, 3.0)
    ring(m, 3, 9.5, 16, 5.0, 10)
    lane(m, 3, [(-5, 3), (3, 11)], 7)
    x0, z0, x1, z1 = room(m, 3, -11, 20, 10, 6, gate="+x", open_sides=("-x", "+z"))
    grid(m, 3, (x0 + x1) / 2 - 0.5, (z0 + z1) / 2, 3, 3, step=2.0)
    ledge_with_prize(m, 12.5, 6.5, 5, 5, 1.5, "-z", 3, 2)
    rain(m, 3, 1, 17, 5)
    tree_line(m, [(-15, -10), (-15, 0)], 3)
    m.obstacle("rock", 14, -18)
    field(m, [(0, 75), (1, 60), (2, 45)], seed=7, spawn_clear=6.5)  # a longer walk, clear of the start
    return m


def level08():
    """Plate stacks: the harbour's containers hide a heap of barbells, a pier carries a prize and
    the plates wait in a big pen behind the first wall of strength 4."""
    m = MapSketch("Harbour", "dock", 34, 48, (0, -21))
    lane(m, 0, [(0, -17), (0, -11)], 12, cols=2)
    cluster(m, 0, 5, -16, 8)
    lane(m, 1, [(-3, -9), (-8, -6), (-8, 1)], 15)
    grid(m, 2, 6, -6, 5, 3, step=1.1)
    for cx, cz in ((-1.5, 4), (1.5, 4)):
        m.obstacle("crate", cx, cz)
    arc(m, 3, 0, 4, 5.0, 90, 270, 10)
    hidden_cluster(m, 3, -12.5, 11, 8, look="container", towards=(0.3, -1), length=6)
    x0, z0, x1, z1 = room(m, 4, 0, 21, 12, 6, gate="-z", open_sides=("+z",), look="container")
    grid(m, 4, 0, (z0 + z1) / 2 + 0.5, 6, 2, step=1.7)
    ledge_with_prize(m, 13, 9, 6, 8, 1.5, "-z", 4, 6)
    lane(m, 4, [(-15, -12), (-15, 2)], 6)
    m.obstacle("container", -11, -2, rot=90)
    m.obstacle("container", 13, -12, rot=90)
    m.obstacle("crate", 10, 0)
    field(m, [(1, 60), (2, 55)], seed=8, spawn_clear=6.5)  # a longer walk, clear of the start
    return m


def level09():
    """The container terminal: stacks in rows make alleys; barbells sit in one pen, plates in a
    stronger one, and the alleys hide more."""
    m = MapSketch("Container terminal", "dock", 36, 50, (0, -22))
    trail(m, [(0, 14), (1, 8)], [(0, -19), (0, -8)])
    cluster(m, 0, -6, -17, 6)
    lane(m, 1, [(5, -18), (8, -12)], 7)
    for cx in (-12, -4):
        m.obstacle("container", cx, -5)
    for cx in (4, 12):
        m.obstacle("container", cx, -5)
    grid(m, 2, 8, -9.5, 5, 3, step=1.1)
    lane(m, 3, [(-16.5, -12), (-16.5, -1.5), (-13.5, 0.5)], 6)
    x0, z0, x1, z1 = room(m, 3, -13.5, 7.5, 9, 7, gate="-z", open_sides=("-x",), look="container")
    grid(m, 3, (x0 + x1) / 2, (z0 + z1) / 2 + 0.4, 3, 3, step=2.0)
    arc(m, 4, 0, 4, 3.6, 300, 420, 8)
    x0, z0, x1, z1 = room(m, 4, 6, 22, 16, 6, gate="-z", open_sides=("+z",), look="container")
    grid(m, 4, 6, (z0 + z1) / 2 + 0.5, 7, 2, step=1.8)
    hidden_cluster(m, 4, 12, 6, 9, look="container", towards=(-0.2, -1))
    ledge_with_prize(m, -13.5, 19, 5, 8, 1.5, "+x", 4, 2)
    for cx, cz in ((0, 4), (-5, 13), (15, -14)):
        m.obstacle("crate", cx, cz)
    field(m, [(1, 75), (2, 60)], seed=9, spawn_clear=6.5)  # a longer walk, clear of the start
    return m


def level10():
    """Bonus: the fish market's catch laid out in arcs fanning out from the gate, one band per
    kind, and the tyres in two rings round the market stall at the top."""
    m = MapSketch("Fish market", "dock", 38, 52, (0, -19))
    fan = (0, -19)
    for kind, radius, half, n in ((0, 4.0, 55, 10), (0, 5.0, 55, 10), (0, 6.0, 55, 10), (1, 7.3, 55, 10),
                                  (1, 8.4, 55, 10), (2, 9.7, 52, 10), (2, 10.8, 50, 10), (3, 12.6, 48, 10),
                                  (3, 14.6, 44, 10), (4, 16.4, 42, 10), (4, 17.8, 40, 10)):
        arc(m, kind, fan[0], fan[1], radius, -half, half, n)
    for cx, cz in ((-0.8, 9.2), (0.8, 9.2), (0, 10.6)):
        m.obstacle("crate", cx, cz, 1.5, 1.5, 1.5)
    tyres = ring(m, 5, 0, 9.5, 6.8, 14) + ring(m, 5, 0, 9.5, 4.2, 10, phase=18)
    for w in tyres[1:14:4]:
        w["bonus"] = True
    for x in (-12.5, 12.5):
        m.obstacle("container", x, 14, rot=90)
    m.obstacle("crate", -12, -16)
    m.obstacle("crate", 12, -16)
    field(m, [(2, 56), (3, 56)], seed=10)
    return m

def level11():
    """Tyres: up the avenue to a fountain ringed with barbells, plates hidden behind the
    buildings, and tyres in two pens at the top, one behind the first wall of strength 5."""
    m = MapSketch("Downtown plaza", "city", 38, 54, (0, -24))
    trail(m, [(0, 14), (1, 10)], [(0, -21), (0, -10)])
    cluster(m, 0, -6, -19, 6)
    cluster(m, 1, 6, -19, 5)
    lane(m, 2, [(-8, -13), (-8, -4)], 8)
    cluster(m, 2, 8, -10, 7)
    m.obstacle("pillar", 0, 1, 2.5, 6, 2.5)
    ring(m, 3, 0, 1, 6.0, 12)
    ledge_with_prize(m, 14, -3, 6, 10, 1.5, "-x", 3, 6)
    m.obstacle("container", -14, 4, rot=90)
    hidden_cluster(m, 4, -14, 12, 8, look="container", towards=(0, -1))
    lane(m, 4, [(7, 10), (13, 15)], 7)
    x0, z0, x1, z1 = room(m, 5, 0, 23, 16, 8, gate="-z", open_sides=("+z",))
    grid(m, 5, 0, (z0 + z1) / 2 + 1.0, 6, 2, step=1.8, bonus_centre=True)
    x0, z0, x1, z1 = room(m, 4, -14, 23.5, 10, 7, gate="-z", open_sides=("-x", "+z"))
    grid(m, 5, (x0 + x1) / 2, (z0 + z1) / 2 + 0.8, 3, 3, step=1.8)
    arc(m, 5, 13, 21, 3.5, 190, 330, 4)
    for x in (-4, 4):
        m.obstacle("bench", x, -14, rot=90)
    for x, z in ((-16, -16), (16, -16), (-16, -8), (16, -8)):
        m.obstacle("pillar", x, z, 0.6, 4, 0.6)
    # a longer walk, clear of the start, and more heavy weights farther out than a round takes
    field(m, [(1, 40), (2, 40), (3, 20), (4, 15), (5, 15)], seed=11, spawn_clear=6.5)
    return m


def level12():
    """Rooftops: a climb from the corner over three roofs, each with its ramp and its prize, to
    a walled pen of tyres in the far corner; more tyres rain down on the way."""
    m = MapSketch("Rooftops", "city", 40, 56, (-15, -24))
    trail(m, [(0, 20), (1, 15), (2, 8)], [(-15, -21), (-8, -14), (6, -14)])
    cluster(m, 2, 10, -19, 7)
    ledge_with_prize(m, -13, -3, 8, 8, 1.2, "-z", 3, 6)
    cluster(m, 3, 4, -5, 12)
    m.obstacle("crate", 2.8, -12)
    m.obstacle("crate", 5.2, -12)
    ledge_with_prize(m, 14, 5, 8, 8, 2.0, "-z", 4, 6)
    m.obstacle("pillar", -3, 7, 1.6, 5, 1.6)
    arc(m, 4, -3, 7, 3.5, 100, 300, 9)
    x0, z0, x1, z1 = room(m, 5, 13, 23.5, 14, 9, gate="-z", open_sides=("+x", "+z"))
    grid(m, 5, x0 + 7, (z0 + z1) / 2 + 1.0, 6, 3, step=1.8, bonus_centre=True)
    rain(m, 5, -10, 14, 6)
    ledge_with_prize(m, -14, 23, 10, 6, 1.5, "+x", 5, 6)
    lane(m, 5, [(-3, 13), (4, 15)], 3)
    m.obstacle("container", 0, 22)
    m.obstacle("container", 18, -14, rot=90)
    # a longer walk, clear of the start, and more heavy weights farther out than a round takes
    field(m, [(1, 40), (2, 40), (3, 20), (4, 20), (5, 25)], seed=12, spawn_clear=6.5)
    return m


def level13():
    """The old quarry: terraces climb the sides, boulders screen the plates, tyres wait in a pen
    on the left and the anvils behind a wall of strength 6 at the quarry's head; a few more fall
    from the rim."""
    m = MapSketch("Old quarry", "park", 42, 58, (0, -26))
    trail(m, [(0, 20), (1, 10), (2, 8)], [(0, -23), (0, -6)])
    cluster(m, 1, -6, -22, 5)
    cluster(m, 2, 6, -22, 7)
    m.obstacle("rock", -10, -8, 3.0, 2.5, 3.0)
    ring(m, 3, -10, -8, 4.2, 10)
    ledge_with_prize(m, 14, -7, 8, 8, 1.2, "-x", 3, 8)
    hidden_cluster(m, 4, 10, 8, 9, look="rock", towards=(-0.3, -1))
    lane(m, 4, [(-2, 0), (2, 8)], 6)
    x0, z0, x1, z1 = room(m, 4, -16, 10, 10, 8, gate="+x", open_sides=("-x",))
    grid(m, 5, (x0 + x1) / 2 - 1.0, (z0 + z1) / 2, 3, 3, step=1.8)
    lane(m, 5, [(-6, 14), (2, 18)], 6)
    x0, z0, x1, z1 = room(m, 6, 4, 25, 20, 8, gate="-z", open_sides=("+z",))
    grid(m, 6, 4, (z0 + z1) / 2 + 1.0, 7, 2, step=1.6)
    ledge_with_prize(m, -17, 24, 6, 8, 2.0, "+x", 6, 4)
    rain(m, 6, 16, 14, 6)
    for x, z in ((-19, -20), (19, -20), (-18, 2), (18, 22)):
        m.obstacle("rock", x, z)
    # a longer walk, clear of the start, and more heavy weights farther out than a round takes
    field(m, [(3, 30), (4, 30), (5, 20), (6, 20)], seed=13, spawn_clear=6.5)
    return m


def level14():
    """A forest camp: a path between the trees, barbells round the campfire, plates hidden in
    the wood, a lookout, tyres in a pen and the anvils behind the camp's strong gate."""
    m = MapSketch("Forest camp", "park", 44, 60, (0, -27))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(0, -24), (0, -12), (-9, -3)])
    tree_line(m, [(-3.5, -24), (-3.5, -14)], 4)
    tree_line(m, [(3.5, -24), (3.5, -12)], 4)
    m.obstacle("rock", -12, 4, 2.0, 1.0, 2.0)
    ring(m, 3, -12, 4, 4.2, 10)
    lane(m, 3, [(-5, 11), (4, 11)], 6)
    lane(m, 3, [(6, -3), (9, 3)], 2)
    hidden_cluster(m, 4, 13, -6, 9, look="tree", towards=(-0.6, -1))
    ledge_with_prize(m, 16, -20, 6, 6, 1.5, "-x", 4, 6)
    x0, z0, x1, z1 = room(m, 5, -17, 18, 10, 10, gate="+x", open_sides=("-x",))
    grid(m, 5, (x0 + x1) / 2 - 1.2, (z0 + z1) / 2, 3, 3, step=1.8)
    arc(m, 5, 9, 8, 3.5, 200, 340, 6)
    x0, z0, x1, z1 = room(m, 6, 2, 25.5, 22, 9, gate="-z", open_sides=("+z",))
    grid(m, 6, 2, (z0 + z1) / 2 + 1.2, 8, 2, step=1.8)
    ledge_with_prize(m, 17, 15, 6, 6, 2.0, "-z", 6, 6)
    rain(m, 6, -5, 17, 5)
    cluster(m, 6, 19.5, 27, 3, bonus_centre=True)
    tree_line(m, [(-20, -26), (-20, 8)], 7)
    tree_line(m, [(20, -12), (20, 8)], 4)
    tree_line(m, [(-8, -20), (-14, -10)], 3)
    # a longer walk, clear of the start, and more heavy weights farther out than a round takes
    field(m, [(3, 30), (4, 30), (5, 20), (6, 25)], seed=14, spawn_clear=6.5)
    return m


def level15():
    """Bonus: a rock garden raked into a spiral; walk it inwards from the light weights at the
    rim to the boulders round the centre stone."""
    m = MapSketch("Rock garden", "park", 40, 54, (0, -25))
    centre, outer, inner, turns = (0.0, 2.0), 18.0, 7.0, 1.5
    path = [(0.0, -22.0)]
    steps = int(turns * 36)
    for i in range(steps + 1):
        f = i / steps
        a = math.radians(180 + f * turns * 360)
        r = outer - (outer - inner) * f
        path.append((centre[0] + r * math.sin(a), centre[1] + r * math.cos(a)))
    placed = trail(m, [(0, 30), (1, 20), (2, 20), (3, 18), (4, 16), (5, 16), (6, 16), (7, 24)], path)
    for w in placed[-4:]:
        w["bonus"] = True
    m.obstacle("rock", centre[0], centre[1], 2.6, 1.8, 2.6)
    for x, z in ((-17, -23), (17, -23), (-17, 25), (17, 25)):
        m.obstacle("rock", x, z)
    field(m, [(4, 40), (5, 40)], seed=15)
    return m


def level16():
    """A scrapyard: from the gate in the corner along the fence, barbells between the crate
    piles, tyres round a scrap heap and up a pile, anvils in a pen, boulders behind the yard's
    strongest wall."""
    m = MapSketch("Scrapyard", "yard", 46, 64, (-19, -29))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(-19, -26), (-19, -15), (-4, -15)])
    for x, z in ((-4, -27), (-1, -27), (12, -27), (15, -27)):
        m.obstacle("crate", x, z, 2.5, 2.0, 2.5)
    grid(m, 3, 5.5, -22, 6, 3, step=2.1)
    lane(m, 4, [(-12, -9), (-4, -3)], 8)
    hidden_cluster(m, 4, 17, -12, 7, look="container", towards=(-1, -0.3))
    m.obstacle("rock", 0, 5, 3.0, 2.5, 3.0)
    arc(m, 5, 0, 5, 4.5, 120, 330, 9)
    ledge_with_prize(m, -17, 4, 8, 6, 1.5, "+x", 5, 6)
    x0, z0, x1, z1 = room(m, 5, 18, 8, 10, 10, gate="-x", open_sides=("+x",))
    grid(m, 6, (x0 + x1) / 2 + 1.2, (z0 + z1) / 2, 3, 3, step=1.8)
    lane(m, 6, [(6, 14), (11, 20)], 6)
    x0, z0, x1, z1 = room(m, 7, -2, 27, 20, 10, gate="-z", open_sides=("+z",))
    grid(m, 7, -2, (z0 + z1) / 2 + 1.5, 7, 2, step=2.2)
    rain(m, 7, -16, 20, 4)
    ledge_with_prize(m, 17, 26, 8, 6, 2.0, "-z", 7, 4)
    m.obstacle("container", -8, 10, rot=90)
    m.obstacle("crate", 8, -6, 2.0, 2.0, 2.0)
    # a longer walk, clear of the start, and more heavy weights farther out than a round takes
    field(m, [(3, 30), (4, 30), (5, 20), (6, 20), (7, 20)], seed=16, spawn_clear=6.5)
    return m


def level17():
    """The stone works: a walled compound holds tyres and anvils, and inside it a vault with
    the boulders; barbells and plates line the way round the outside."""
    m = MapSketch("Stone works", "yard", 48, 66, (0, -30))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(0, -27), (0, -15), (12, -10)])
    cluster(m, 3, -10, -20, 9)
    lane(m, 3, [(-18, -17), (-18, -2)], 9)
    hidden_cluster(m, 4, 16, -3, 9, look="rock", towards=(0, -1))
    lane(m, 4, [(-10, -6), (-4, -6)], 6)
    # The compound: a strength 5 gate in its front fence, the vault at its back.
    room(m, 5, 0, 20, 36, 26, gate="-z", open_sides=("+z",), height=4.0)
    grid(m, 5, -11, 12, 3, 3, step=1.8)
    grid(m, 5, 11, 12, 3, 2, step=1.8)
    m.obstacle("pillar", 0, 14, 2.0, 5.0, 2.0)
    arc(m, 6, 0, 14, 4.5, 240, 480, 9)
    ledge_with_prize(m, 13, 24, 6, 6, 1.5, "-z", 6, 6)
    v0, vz0, v1, vz1 = room(m, 7, -5, 28.5, 18, 9, gate="-z", open_sides=("+z",))
    grid(m, 7, -5, (vz0 + vz1) / 2 + 0.2, 8, 3, step=2.2)
    rain(m, 7, -21, 20, 4)
    lane(m, 7, [(21, 14), (21, 29)], 8, bonus_end=True)
    for x in (-21, 21):
        m.obstacle("rock", x, -28)
    field(m, [(6, 15), (7, 40)], seed=17, spawn_clear=25)  # heavy ones away from the start
    return m


def level18():
    """Bank street: up the avenue past the shops to the fountain, anvils and boulders in the
    side vaults, and the safes in the bank's strongroom at the top; a few fall off a roof."""
    m = MapSketch("Bank street", "city", 50, 68, (0, -31))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(0, -28), (0, -16), (-11, -9)])
    for x, z in ((-12, -24), (12, -24), (-20, -12)):
        m.obstacle("container", x, z, 8, 4, 6)
    grid(m, 3, 9, -14, 3, 3, step=2.1)
    lane(m, 3, [(-6, -7), (-6, 7)], 9)
    hidden_cluster(m, 4, 17, -3, 9, look="container", towards=(-1, -0.4))
    lane(m, 4, [(4, -6), (4, 4)], 6)
    m.obstacle("pillar", 0, 12, 2.5, 6, 2.5)
    ring(m, 5, 0, 12, 5.0, 10)
    ledge_with_prize(m, -20.5, -1, 6, 8, 1.5, "+x", 5, 5)
    x0, z0, x1, z1 = room(m, 5, -19, 12, 12, 10, gate="+x", open_sides=("-x",))
    grid(m, 6, (x0 + x1) / 2 - 1.2, (z0 + z1) / 2, 3, 3, step=1.8)
    arc(m, 6, -6, 12, 3.2, 200, 340, 6)
    x0, z0, x1, z1 = room(m, 6, 19, 12, 12, 10, gate="-x", open_sides=("+x",))
    grid(m, 7, (x0 + x1) / 2 + 1.2, (z0 + z1) / 2, 4, 2, step=2.0)
    lane(m, 7, [(8, 16), (8, 21)], 4)
    lane(m, 7, [(-21, 20), (-15, 20)], 3)
    x0, z0, x1, z1 = room(m, 7, 0, 28.5, 24, 11, gate="-z", open_sides=("+z",))
    grid(m, 8, 0, (z0 + z1) / 2 + 1.2, 8, 2, step=2.2)
    rain(m, 8, -18, 29, 4)
    ledge_with_prize(m, 19, 29, 8, 6, 2.0, "-z", 8, 3)
    for x in (-4, 4):
        m.obstacle("bench", x, -20, rot=90)
    # a longer walk, clear of the start, and more heavy weights farther out than a round takes
    field(m, [(4, 30), (5, 30), (6, 20), (7, 20), (8, 20)], seed=18, spawn_clear=6.5)
    return m


def level19():
    """The freight docks: a walk along the quay from the corner, barbells and plates between
    the container rows, boulders in a container pen, a pier with safes, and the freight safes
    behind the harbour's strongest gate; a crane drops more."""
    m = MapSketch("Freight docks", "dock", 52, 70, (-22, -32))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(-22, -29), (-22, -20), (-8, -20)])
    for x in (-18, -6, 6, 18):
        m.obstacle("container", x, -12)
        m.obstacle("container", x, -9.6)
    grid(m, 3, 2, -26, 6, 3, step=2.1)
    grid(m, 4, 16, -20, 5, 3, step=1.4)
    lane(m, 5, [(-24, -6), (-24, 8)], 8)
    arc(m, 5, -6, 2, 4.0, 60, 300, 7)
    m.obstacle("crate", -6, 2, 2.0, 2.0, 2.0)
    hidden_cluster(m, 6, 12, 6, 9, look="container", towards=(0, -1), length=12)
    lane(m, 6, [(-12, 8), (-4, 12)], 6)
    x0, z0, x1, z1 = room(m, 6, -19, 21, 14, 10, gate="+x", open_sides=("-x",), look="container")
    grid(m, 7, (x0 + x1) / 2 - 1.5, (z0 + z1) / 2, 4, 3, step=2.0)
    lane(m, 7, [(2, 12), (2, 17.5)], 3)
    ledge_with_prize(m, 21, 19, 8, 14, 1.5, "-z", 8, 6)
    x0, z0, x1, z1 = room(m, 7, 1, 29, 24, 12, gate="-z", open_sides=("+z",), look="container")
    grid(m, 8, 1, (z0 + z1) / 2 + 0.5, 8, 3, step=2.3, count=20)
    rain(m, 8, 13, 10, 4)
    m.keep_out.append((13, 26, 26, 35))  # the pocket behind the pier, which only a drop from it reaches
    # a longer walk, clear of the start, and more heavy weights farther out than a round takes
    field(m, [(4, 30), (5, 30), (6, 20), (7, 20), (8, 25)], seed=19, spawn_clear=6.5)
    return m


def level20():
    """Bonus: the truck stop at night. A driveway of light weights up the middle, heavier kinds
    parked in bays on both sides, and the trucks in three rows at the top."""
    m = MapSketch("Truck stop", "yard", 48, 64, (0, -29))
    grid(m, 0, 0, -25, 6, 5, step=0.75)
    trail(m, [(1, 20)], [(-1.6, -21), (-1.6, -4)])
    trail(m, [(2, 20)], [(1.6, -21), (1.6, -4)])
    for x in (-1, 1):
        grid(m, 3, x * 10, -22, 3, 3, step=2.1)
        grid(m, 4, x * 10, -17.5, 5, 2, step=1.4, count=8)
        grid(m, 5, x * 10, -13.5, 4, 2, step=1.6)
        grid(m, 6, x * 10, -9.8, 4, 2, step=1.5)
        grid(m, 7, x * 10, -5.8, 4, 2, step=1.8)
    grid(m, 8, 0, 2.5, 8, 2, step=2.1, count=15)
    trucks = grid(m, 9, 0, 15, 9, 3, step=3.75, count=20)
    for w in trucks[::8]:
        w["bonus"] = True
    for x in (-5, 5):
        for z in (-24, -14, -4):
            m.obstacle("pillar", x, z, 0.5, 5, 0.5)
    for x in (-20, 20):
        m.obstacle("container", x, 27, rot=90)
    field(m, [(6, 10), (7, 10)], seed=20)
    return m


def level21():
    """The highway depot: a warm-up along the slip road, tyres round the overpass pillar, safes
    round a boulder, a truck or two on the old overpass, and the depot's fleet behind a gate of
    strength 7."""
    m = MapSketch("Highway depot", "city", 54, 72, (0, -33))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(0, -30), (0, -17), (13, -12)])
    grid(m, 3, -12, -24, 6, 3, step=2.1)
    lane(m, 4, [(24, -29), (24, -13)], 8)
    cluster(m, 4, 15, -22, 7)
    m.obstacle("pillar", -14, -8, 2.5, 7, 2.5)
    ring(m, 5, -14, -8, 5.0, 10)
    lane(m, 5, [(-24, -20), (-24, -4)], 5)
    hidden_cluster(m, 6, 16, -1, 9, look="container", towards=(-0.2, -1), length=12)
    lane(m, 6, [(6, -8), (6, -1)], 6)
    x0, z0, x1, z1 = room(m, 6, -20, 10, 14, 10, gate="+x", open_sides=("-x",))
    grid(m, 7, (x0 + x1) / 2 - 1.5, (z0 + z1) / 2, 4, 3, step=2.0)
    lane(m, 7, [(-9, 4), (-9, 10)], 3)
    m.obstacle("rock", 0, 8, 3.5, 3.0, 3.5)
    arc(m, 8, 0, 8, 6.0, 150, 390, 9)
    ledge_with_prize(m, 20, 12, 10, 8, 2.0, "-z", 8, 6)
    x0, z0, x1, z1 = room(m, 7, 0, 30, 30, 12, gate="-z", open_sides=("+z",), look="container")
    grid(m, 9, 0, (z0 + z1) / 2 + 1.5, 7, 2, step=3.75)
    ledge_with_prize(m, -21, 28, 10, 10, 2.0, "-z", 9, 2)
    lane(m, 9, [(21.5, 20), (21.5, 33)], 4, bonus_end=True)
    rain(m, 9, 10, 17.5, 2)
    field(m, [(8, 20)], seed=21, spawn_clear=25)  # heavy ones away from the start
    return m


def level22():
    """The shipyard: in from the corner gate past the cranes, anvils in a pen by the slipway,
    boulders on the pier, safes in the paint shop and the trucks waiting in the dry dock."""
    m = MapSketch("Shipyard", "dock", 56, 74, (24, -34))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(24, -31), (24, -20), (9, -20)])
    grid(m, 3, -6, -28, 6, 3, step=2.1)
    m.obstacle("pillar", -14, -18, 2.0, 12, 2.0)
    arc(m, 4, -14, -18, 3.0, 0, 315, 8)
    lane(m, 4, [(-2, -18), (6, -12)], 7)
    hidden_cluster(m, 5, 20, -6, 9, look="container", towards=(-0.3, -1), length=12)
    lane(m, 5, [(8, -6), (8, 2)], 6)
    x0, z0, x1, z1 = room(m, 5, -22, -4, 12, 10, gate="+x", open_sides=("-x",), look="container")
    grid(m, 6, (x0 + x1) / 2 - 1.8, (z0 + z1) / 2, 3, 3, step=1.8)
    arc(m, 6, -6, -3, 3.5, 200, 340, 6)
    ledge_with_prize(m, -21, 16, 12, 8, 1.5, "+x", 7, 6)
    grid(m, 7, 4, 10, 3, 3, step=2.0)
    x0, z0, x1, z1 = room(m, 6, 20, 14, 16, 12, gate="-x", open_sides=("+x",))
    grid(m, 8, (x0 + x1) / 2 + 2.0, (z0 + z1) / 2, 4, 2, step=2.2)
    rain(m, 8, 7, 17, 4)
    lane(m, 8, [(-10.5, 21), (-7.5, 21)], 3)
    x0, z0, x1, z1 = room(m, 7, 0, 30, 36, 14, gate="-z", open_sides=("+z",), height=6.0)
    grid(m, 9, 0, (z0 + z1) / 2 + 1.5, 9, 2, step=3.75)
    lane(m, 9, [(-25, -32), (-25, -15)], 5, bonus_end=True)
    ledge_with_prize(m, 14, -30, 8, 6, 1.5, "-x", 9, 2)
    rain(m, 9, -12, 4, 2)
    for x in (-4, 4):
        m.obstacle("pillar", x * 2, -34, 1.5, 10, 1.5)
    field(m, [(8, 20)], seed=22, spawn_clear=25)  # heavy ones away from the start
    return m


def level23():
    """The beach festival: up the boardwalk between palms, the stages each with a prize, food
    trucks parked along the right of the sand and the VIP lot behind a gate of strength 7."""
    m = MapSketch("Beach festival", "beach", 58, 76, (0, -36))
    trail(m, [(0, 20), (1, 15), (2, 15)], [(0, -33), (0, -20), (-12, -14)])
    tree_line(m, [(-4, -33), (-4, -22)], 4)
    tree_line(m, [(4, -33), (4, -22)], 4)
    grid(m, 3, 12, -26, 6, 3, step=2.1)
    ledge_with_prize(m, -18, -26, 10, 8, 1.2, "+x", 4, 6)
    hidden_cluster(m, 4, 20, -10, 9, look="tree", towards=(-0.5, -1))
    ring(m, 5, -16, -2, 4.5, 10)
    m.obstacle("tree", -16, -2)
    lane(m, 5, [(-4, -10), (4, -4)], 5)
    arc(m, 6, 8, 4, 5.0, 200, 340, 9)
    ledge_with_prize(m, 8, 4, 6, 4, 1.0, "+x", 6, 6, bonus=False)
    x0, z0, x1, z1 = room(m, 6, -21, 14, 16, 10, gate="+x", open_sides=("-x",))
    grid(m, 7, (x0 + x1) / 2 - 1.8, (z0 + z1) / 2, 4, 3, step=2.0)
    lane(m, 7, [(-8, 6), (-4, 14)], 3)
    lane(m, 8, [(22, 4), (22, 20)], 9)
    ledge_with_prize(m, 6, 18, 10, 6, 1.5, "+x", 8, 6)
    lane(m, 9, [(26, -30), (26, 18)], 12)
    x0, z0, x1, z1 = room(m, 7, 0, 31, 30, 14, gate="-z", open_sides=("+z",))
    grid(m, 9, 0, (z0 + z1) / 2 + 1.0, 6, 3, step=3.75)
    ledge_with_prize(m, -22, 32, 12, 8, 1.5, "-z", 9, 2)
    for x, z in ((-12, -34), (12, -34), (26, 30), (-8, 22)):
        m.obstacle("tree", x, z)
    field(m, [(8, 20), (9, 8)], seed=23, spawn_clear=25)  # heavy ones away from the start
    return m


def level24():
    """The grand finale downtown: every pattern once more on the largest floor, and the biggest
    fleet behind the city's strongest gate at the top of the main street."""
    m = MapSketch("Grand finale", "city", 60, 80, (0, -38))
    trail(m, [(0, 24), (1, 18), (2, 16)], [(0, -35), (0, -22), (-14, -16)])
    for x in (-6, 6):
        m.obstacle("container", x, -30, 6, 6, 6)
    grid(m, 3, 17, -30, 6, 3, step=2.1)
    lane(m, 4, [(-27, -34), (-27, -18)], 8)
    cluster(m, 4, 22, -18, 9)
    m.obstacle("pillar", 0, -8, 3.0, 8, 3.0)
    ring(m, 5, 0, -8, 5.0, 10)
    hidden_cluster(m, 5, -20, -4, 7, look="container", towards=(0.3, -1), length=12)
    ledge_with_prize(m, 22, -4, 10, 8, 1.5, "-z", 6, 6)
    arc(m, 6, 10, 2, 4.0, 250, 360, 6)
    lane(m, 6, [(-10, 2), (-4, 6)], 4)
    x0, z0, x1, z1 = room(m, 6, -22, 14, 16, 10, gate="+x", open_sides=("-x",))
    grid(m, 7, (x0 + x1) / 2 - 1.8, (z0 + z1) / 2, 4, 3, step=2.0)
    lane(m, 7, [(-4, 10), (4, 10)], 4)
    x0, z0, x1, z1 = room(m, 6, 22, 14, 16, 12, gate="-x", open_sides=("+x",))
    grid(m, 8, (x0 + x1) / 2 + 2.0, (z0 + z1) / 2, 4, 3, step=2.2)
    rain(m, 8, 0, 14.5, 5)
    x0, z0, x1, z1 = room(m, 8, 0, 33, 40, 14, gate="-z", open_sides=("+z",))
    grid(m, 9, 0, (z0 + z1) / 2 + 1.0, 10, 3, step=3.75, count=26)
    ledge_with_prize(m, -25.5, 34, 9, 8, 2.0, "-z", 9, 4)
    ledge_with_prize(m, 25.5, 34, 9, 8, 2.0, "-z", 9, 4)
    lane(m, 9, [(-9, 19), (9, 19)], 4, bonus_end=True)
    field(m, [(8, 24)], seed=24, spawn_clear=25)  # heavy ones away from the start
    return m


RECIPES = [level01, level02, level03, level04, level05, level06, level07, level08, level09, level10,
           level11, level12, level13, level14, level15, level16, level17,
           level18, level19, level20, level21, level22, level23, level24]


# ---------------------------------------------------------------------------------------------
# Balance against the shipped tables.

def load_tables():
    def read(name):
        with open(os.path.join(DATA, name)) as f:
            return json.load(f)
    exp = [w["exp"] for w in read("weights.json")["DataWeight"]]
    game = read("game_data.json")
    levels = read("levels.json")["listLevel"]
    return exp, game["DataUpgrade"], game["DataLevel"], levels


def grow(kinds, exp, exp_level):
    """Size level reached from 0 taking every liftable weight, lightest first, one level at most
    per weight (as the hole game gains levels)."""
    size, total, left = 0, 0.0, sorted(kinds)
    progress = True
    while progress:
        progress = False
        for k in list(left):
            if k > size:
                break
            left.remove(k)
            total += exp[k]
            progress = True
            if size + 1 < len(exp_level) and total >= exp_level[size + 1] and size + 1 < len(exp):
                size += 1
    return size, left


def balance(index, m, tables):
    """One level's figures against the tables, and whether they keep the map rules."""
    exp, upgrades, rows, levels = tables
    kinds = [w["kind"] for w in m.weights]
    newest = max([0] + [rows[i]["idNewWeight"] for i in range(index)])
    total = sum(exp[k] for k in kinds)
    power = rows[index]["TotalPower"]
    size, stuck = grow(kinds, exp, [r["ExpLevel"] for r in upgrades])
    bonus = levels[index]["isBonus"]
    # TotalPower is what a round makes of the map with the upgrades a player can pay for then:
    # cleared with the first Power step, a map reaches it; a bonus map (no upgrades) holds it.
    first_step = upgrades[1]["Power"]
    ratio_ok = total >= power if bonus else total * first_step >= 0.95 * power and total <= 1.6 * power
    return {"level": index + 1, "name": m.name, "bonus": bonus, "floor": "%gx%g" % (m.width, m.depth),
            "weights": len(kinds), "exp": total, "power": power, "ratio": total / power,
            "walls": ",".join(str(w["level"]) for w in sorted(m.walls, key=lambda w: w["level"])) or "-",
            "newest": max(kinds), "unlocked": newest, "size": size,
            "counts": " ".join("%d:%d" % (k, kinds.count(k)) for k in sorted(set(kinds))),
            "ok": max(kinds) <= newest and not stuck and ratio_ok}


def print_row(r):
    print("%2d %-5s %-6s %4d weights  exp %7d / %6d = %.2f  newest %d/%d  grows to %d  walls %-9s %s%s" % (
        r["level"], "bonus" if r["bonus"] else "", r["floor"], r["weights"], r["exp"], r["power"], r["ratio"],
        r["newest"], r["unlocked"], r["size"], r["walls"], r["counts"], "" if r["ok"] else "   <-- check"))


def write_readme(rows):
    lines = ["# The hole game's maps", "",
             "Top-down previews of `content/data/maps/levelNN.json`, written with the maps by",
             "`python3 scripts/tools/design_maps.py` (do not edit by hand). In the pictures +z is up,",
             "+x right; the grid is 5 m. Weights are coloured by kind (legend at the bottom; falling ones",
             "square, bonus ones ringed in gold), walls by strength (the number on them), the white arrow is",
             "the spawn point facing +z, striped strips are ramps up to ledges.", "",
             "Experience is at Power 1 against the level's `TotalPower`; growth starts at size level 0.", "",
             "| level | name | floor (m) | weights | experience / TotalPower | walls | newest kind |"
             " grows to | weights by kind |",
             "|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append("| %d%s | %s | %s | %d | %d / %d = %.2f | %s | %d | %d | %s |" % (
            r["level"], " (bonus)" if r["bonus"] else "", r["name"], r["floor"], r["weights"], r["exp"],
            r["power"], r["ratio"], r["walls"], r["newest"], r["size"], r["counts"]))
    with open(os.path.join(DOCS, "README.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    check_only = "--check" in argv
    wanted = {int(a) for a in argv if a.isdigit()}
    tables = load_tables()
    os.makedirs(DOCS, exist_ok=True)
    rows = []
    for i, recipe in enumerate(RECIPES):
        if wanted and i + 1 not in wanted:
            continue
        m = recipe()
        rows.append(balance(i, m, tables))
        print_row(rows[-1])
        if check_only:
            continue
        text = m.to_json()
        with open(os.path.join(DATA, "maps", "level%02d.json" % (i + 1)), "w") as f:
            f.write(text)
        with open(os.path.join(DOCS, "level%02d.png" % (i + 1)), "wb") as f:
            f.write(map_preview.render(json.loads(text)))
    if not check_only and not wanted:
        write_readme(rows)
    print("Then run the map checks: build/dev/tests/test_game_maps (or ctest --preset dev -R Map)")


if __name__ == "__main__":
    main(sys.argv[1:])
