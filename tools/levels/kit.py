"""The pieces a level is laid out from, in the vantage point's own frame.

The frame: the player stands at the origin looking along +z (the level's heading), x to the right,
y up, in metres; a bearing is degrees to the right of straight ahead. Every piece adds scenery
(props) and places where people stand (slots): a soldier on a roof, a driver in a truck, a guard by
a tank. The level's enemies then take the enemy slots in order, civilians the civilian slots.

A slot knows its height (a roof, a platform, a seat) and, for walkers, the other end of a short
patrol that stays on whatever it stands on; for runners, where they run to.
"""
import math
import random

from terrain import surface_height

# What each vehicle and aircraft seats, as the scenery kit builds them (feet, seated).
SEATS = {
    "tank": [((0.5, 2.5, -0.9), True), ((-0.8, 1.7, -2.6), False), ((0.8, 1.7, -2.6), False)],
    "truck": [((-0.55, 1.15, 2.6), True), ((-0.6, 1.18, -0.4), False), ((0.6, 1.18, -1.4), False),
              ((-0.5, 1.18, -2.4), False), ((0.5, 1.18, -3.0), False)],
    "coveredTruck": [((-0.55, 1.15, 2.6), True), ((0.55, 1.15, 2.6), True)],
    "jeep": [((-0.45, 0.6, 0.1), True), ((0.45, 0.6, 0.1), True), ((0.0, 1.22, -1.3), False)],
    "car": [((-0.4, 0.3, 0.05), True), ((0.4, 0.3, 0.05), True)],
    "bus": [((-0.7, 0.9, 4.6), True), ((0.6, 1.6, 1.0), False)],
    "bike": [((0.0, 0.42, -0.15), True), ((0.0, 0.45, -0.55), True)],
    "boat": [((0.3, 0.71, -0.1), False), ((-0.5, 0.71, -1.6), False), ((0.5, 0.71, -2.2), False)],
    "helicopter": [((-0.45, 0.96, 1.3), True), ((0.5, 0.96, 0.4), False), ((-0.5, 0.96, 0.1), False)],
    "glider": [((0.0, 0.0, 0.0), False)],
    "paraglider": [((0.0, 0.0, 0.0), False)],
}
# Footprints (width, height, length) of the moving kinds, for the data's obstacle boxes.
SIZES = {
    "tank": (3.4, 2.6, 7.2), "truck": (2.5, 3.1, 7.4), "coveredTruck": (2.5, 3.5, 7.4), "jeep": (1.9, 2.2, 4.3),
    "car": (1.85, 1.55, 4.4), "bus": (2.5, 3.2, 11.2), "bike": (0.4, 1.1, 1.5), "boat": (2.3, 1.8, 7.0),
    "helicopter": (3.0, 3.8, 10.0), "drone": (1.0, 0.3, 1.0), "glider": (10.0, 3.0, 3.0),
    "paraglider": (10.0, 8.0, 2.5), "missile": (0.8, 0.8, 5.0), "jet": (11.0, 4.2, 16.0),
}
CONTAINER_H = 2.6
ROOF_SLAB = 0.3
WATER = 0.08


def r2(v):
    return round(float(v), 2)


def bearing_of(x, z):
    return math.degrees(math.atan2(x, z))


def polar(b, d):
    """The point at bearing b (degrees), distance d."""
    w = math.radians(b)
    return d * math.sin(w), d * math.cos(w)


def rot(x, z, yaw):
    """(x, z) turned by yaw degrees (clockwise seen from above, as the engine turns)."""
    w = math.radians(yaw)
    return x * math.cos(w) + z * math.sin(w), -x * math.sin(w) + z * math.cos(w)


def facing_player(x, z):
    """The yaw (in the frame) that looks from (x, z) at the vantage."""
    return bearing_of(-x, -z)


class Slot:
    def __init__(self, x, z, y=0.0, yaw=None, patrol=None, ride=None, seat=None, seated=False,
                 escape=None, outfit="", carry="", form="", route=None, patrol_y=None):
        self.x, self.z, self.y = x, z, y
        self.yaw = facing_player(x, z) if yaw is None else yaw
        self.patrol = patrol      # the far end (x, z) of a walk from here, at the same height
        self.ride, self.seat = ride, seat  # a prop's name and the seat on it (local x, y, z)
        self.seated = seated
        self.escape = escape      # (x, z, y) a runner makes for
        self.outfit, self.carry = outfit, carry
        self.form = form          # "missile", "drone": the enemy is that machine
        self.route = route        # a machine's own flight: {"points": [(x, z, y)...], "speed", "loop"}
        self.patrol_y = patrol_y  # the patrol's far end's height, when not the same (a zip line)


class Layout:
    def __init__(self, facts, vantage_height, heading):
        self.facts = facts
        self.heading = heading
        self.mode = facts.mode
        self.eye_height = vantage_height
        self.props = []
        self.slots = []       # for the enemies
        self.people = []      # for the civilians
        self.bombs = []       # (x, z, y)
        self.barrel_spots = []  # preferred (x, z, y) for the barrels, beside enemies
        self.near_hills, self.far_hills = [], []
        self.chaser_starts = []
        self.traffic = None
        self.snow = facts.mode == 1
        self.rnd = random.Random(facts.mode * 7919 + facts.index)
        self._names = {}

    def name(self, base):
        n = self._names.get(base, 0) + 1
        self._names[base] = n
        return f"{base}{n}"

    def world(self, x, z):
        """A point of the frame in the world's x and z."""
        return rot(x, z, self.heading)

    def ground(self, x, z):
        """The height of the ground at (x, z) of the frame: the terrain's, or the flat ground's."""
        wx, wz = self.world(x, z)
        return max([0.0] + [surface_height(p, wx, wz) for p in self.terrain_patches()])

    def hill(self, x, z, radius, height, plateau=0.0, far=False):
        wx, wz = self.world(x, z)
        h = {"x": r2(wx), "z": r2(wz), "radius": radius, "height": height, "plateau": plateau}
        (self.far_hills if far else self.near_hills).append(h)
        self._patches = None

    def terrain_patches(self):
        """The patches in world coordinates: one fitted round the near hills, one for the far ones."""
        if getattr(self, "_patches", None) is not None:
            return self._patches
        out = []
        if self.near_hills:
            xs = [h["x"] for h in self.near_hills]
            zs = [h["z"] for h in self.near_hills]
            rs = [h["radius"] for h in self.near_hills]
            lo_x, hi_x = min(x - r for x, r in zip(xs, rs)), max(x + r for x, r in zip(xs, rs))
            lo_z, hi_z = min(z - r for z, r in zip(zs, rs)), max(z + r for z, r in zip(zs, rs))
            size = max(hi_x - lo_x, hi_z - lo_z) + 4
            out.append({"x": (lo_x + hi_x) / 2, "z": (lo_z + hi_z) / 2, "size": size,
                        "cells": max(8, min(96, int(size / 2.5))), "hills": self.near_hills})
        if self.far_hills:
            # On the horizon, beyond any shot: drawn, not solid.
            out.append({"x": 0.0, "z": 0.0, "size": 1000.0, "cells": 80, "solid": False, "hills": self.far_hills})
        for p in out:
            p["x"], p["z"], p["size"] = r2(p["x"]), r2(p["z"]), r2(p["size"])
        self._patches = out
        return out

    # ---- scenery

    def prop(self, kind, x, z, yaw=0.0, size=(1, 1, 1), y=0.0, name=None, **extra):
        p = {"type": kind, "x": x, "z": z, "y": y, "yaw": yaw, "size": list(size)}
        if name:
            p["name"] = name
        p.update(extra)
        self.props.append(p)
        return p

    def clear_roads(self):
        """Drops the town's filler buildings that a road runs through (none with anyone on them): a
        street with its pavements stays open from end to end."""
        def inside(prop, x, z, margin):
            lx, lz = rot(x - prop["x"], z - prop["z"], -prop["yaw"])
            return abs(lx) < prop["size"][0] / 2 - margin and abs(lz) < prop["size"][2] / 2 - margin

        def crosses(building, road):
            w, length = road["size"][0], road["size"][2]
            for i in range(41):
                for j in range(5):
                    dx, dz = rot(w * (j / 4 - 0.5), length * (i / 40 - 0.5), road["yaw"])
                    if inside(building, road["x"] + dx, road["z"] + dz, 0.5):
                        return True
            return False

        roads = [p for p in self.props if p["type"] == "road"]
        people = [(s.x, s.z) for s in self.slots + self.people] + [(x, z) for x, z, _ in self.bombs]
        self.props = [p for p in self.props
                      if not (p["type"] == "building" and "name" not in p
                              and any(crosses(p, r) for r in roads)
                              and not any(inside(p, x, z, -1.0) for x, z in people))]

    # ---- people

    def enemy(self, x, z, y=0.0, **kw):
        s = Slot(x, z, y, **kw)
        self.slots.append(s)
        return s

    def civilian(self, x, z, y=0.0, walk=None, **kw):
        s = Slot(x, z, y, patrol=walk, **kw)
        self.people.append(s)
        return s

    def bomb(self, x, z, y=0.0):
        self.bombs.append((x, z, y))

    def rider(self, prop, seat, kind_list="enemy", **kw):
        kind = prop["type"]
        seats = SEATS[kind]
        (sx, sy, sz), seated = seats[min(seat, len(seats) - 1)]
        s = Slot(prop["x"], prop["z"], prop["y"], yaw=0.0, ride=prop["name"], seat=(sx, sy, sz),
                 seated=kw.pop("seated", seated), **kw)
        (self.slots if kind_list == "enemy" else self.people).append(s)
        return s
