#!/usr/bin/env python3
"""Generates the level data of the three gameplay modes (assets/levels/*.json).

Each level is described in its mode's table (tools/levels/snow.py, city.py, newcity.py): a sentence
saying what it shows, checked against its mission text, and the pieces it is laid out from around
the player's vantage point (a roof with soldiers, a tank with its crew, a boat on a river, a
helicopter taking off...). The level's fixed facts (kill target, yaw range, time limit, enemy kinds,
guns, walkers, runners, bomb carriers, civilians, bombs, barrels, chasers, coins) come from
tools/levels/facts.py and do not change with the scenery; the table only decides where everything
stands, and may add the people and hazards its text names (hostages, police, planted bombs).

The output is deterministic; run it again after changing a table. It stops with a message when a
table does not fit its level's facts (too few places for its enemies, a target outside the view).
"""
import json
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "levels"))

import city  # noqa: E402
import facts as facts_mod  # noqa: E402
import newcity  # noqa: E402
import snow  # noqa: E402
from kit import SIZES, Layout, bearing_of, polar, r2, rot  # noqa: E402

SCENES = {1: "Snow GP", 2: "City GP", 3: "City GP New"}
FILES = {1: "snow.json", 2: "city.json", 3: "newcity.json"}
TABLES = {1: snow.LEVELS, 2: city.LEVELS, 3: newcity.LEVELS}
COUNTS = {1: 30, 2: 40, 3: 20}
CHASE_GOAL_DISTANCE = 3.5  # ahead of the player, at the foot of the vantage point


class LevelError(Exception):
    pass


def vec(L, x, z, y):
    wx, wz = L.world(x, z)
    return [r2(wx), r2(y), r2(wz)]


def world_yaw(L, yaw):
    y = (L.heading + yaw) % 360
    return r2(y - 360 if y > 180 else y)


def in_view(lo, hi, b, margin):
    for k in (-360, 0, 360):
        if lo + margin <= b + k <= hi - margin:
            return True
    return False


def dress(out, slot):
    """How a person sits, what they wear and carry, where the slot says."""
    if slot.seated:
        out["seated"] = True
    for key in ("outfit", "carry"):
        if getattr(slot, key):
            out[key] = getattr(slot, key)


def seat_world(L, slot, props):
    """Where a rider starts, in the frame."""
    p = props[slot.ride]
    sx, sy, sz = slot.seat
    ox, oz = rot(sx, sz, p["yaw"])
    return p["x"] + ox, p["z"] + oz, p["y"] + sy


def emit_route(L, p):
    r = p["route"]
    out = {"points": [vec(L, pt[0], pt[1], pt[2] if len(pt) > 2 else p["y"]) for pt in r["points"]],
           "speed": r["speed"], "loop": r["loop"]}
    if not r.get("wait", True):
        out["waitForPlay"] = False
    return out


def route_reach(L, p):
    """The farthest any point of a prop's route is from the player."""
    pts = [(p["x"], p["z"], p["y"])] + [(q[0], q[1], q[2] if len(q) > 2 else p["y"]) for q in p.get("route", {}).get("points", [])]
    return max(math.sqrt(x * x + z * z + (y - L.eye_height) ** 2) for x, z, y in pts)


def layout(mode, idx):
    f = facts_mod.draw(mode, idx)
    table = TABLES[mode]
    if idx not in table:
        raise LevelError(f"mode {mode} level index {idx} has no entry in its table")
    entry = table[idx]
    L = Layout(f, entry.eye, facts_mod.heading(mode, idx))
    entry.build(L)
    L.clear_roads()
    return f, entry, L


def match(enemies, slots):
    """The slots in the enemies' order, except that an enemy that walks or runs takes the next slot
    it can move from (riders cannot), and the slot it passed over goes to the next one that can."""
    free = list(slots)
    out = []
    for e in enemies:
        moves = e["speed"] is not None
        pick = next((s for s in free if not (moves and s.ride)), free[0])
        free.remove(pick)
        out.append(pick)
    return out


def level(mode, idx):
    f, entry, L = layout(mode, idx)
    lo, hi = f.limits
    H = L.eye_height
    props = {p["name"]: p for p in L.props if "name" in p}

    if len(L.slots) != len(f.enemies):
        raise LevelError(f"mode {mode} level index {idx}: {len(L.slots)} places for {len(f.enemies)} enemies")
    if len(L.people) < f.civilians:
        raise LevelError(f"mode {mode} level index {idx}: {len(L.people)} civilians, the level has {f.civilians}")
    if len(L.bombs) < f.bombs:
        raise LevelError(f"mode {mode} level index {idx}: {len(L.bombs)} bombs, the level has {f.bombs}")

    enemies, goals, fight = [], [], []
    for e, s in zip(f.enemies, match(f.enemies, L.slots)):
        out = {"name": e["name"], "kind": e["kind"]}
        if s.ride:
            p = props[s.ride]
            x, z, y = seat_world(L, s, props)
            out["ride"] = s.ride
            out["pos"] = [r2(v) for v in (s.seat[0], s.seat[1], s.seat[2])]
            out["yaw"] = 0.0
            reach = route_reach(L, p)
            if p.get("route", {}).get("driver") is True:
                p["route"]["driver"] = e["name"]
        else:
            x, z, y = s.x, s.z, s.y
            out["pos"] = vec(L, x, z, y)
            out["yaw"] = world_yaw(L, s.yaw)
            reach = math.sqrt(x * x + z * z + (y - H) ** 2)
        b = bearing_of(x, z)
        if not in_view(lo, hi, b, 1.0):
            raise LevelError(f"mode {mode} level index {idx}: {e['name']} at bearing {b:.0f} is outside [{lo}, {hi}]")
        fight.append((x, z))
        out["health"] = e["health"]
        out["gun"] = dict(e["gun"], range=r2(reach + 60))
        dress(out, s)
        if s.form:
            out["form"] = s.form
        if s.route:
            out["route"] = {"points": [vec(L, *pt) for pt in s.route["points"]], "speed": s.route["speed"],
                            "loop": s.route.get("loop", "pingpong")}
            reach = max([reach] + [math.sqrt(p[0] ** 2 + p[1] ** 2 + (p[2] - H) ** 2) for p in s.route["points"]])
            out["gun"]["range"] = r2(reach + 60)
        if e["running"]:
            gx, gz, gy = s.escape if s.escape else (*polar(b + 25, math.hypot(x, z) + 20), 0.0)
            out["running"] = True
            out["path"] = [vec(L, gx, gz, gy)]
            out["speed"] = e["speed"]
            goals.append({"pos": vec(L, gx, gz, gy), "size": [4, 3, 4]})
        elif e["speed"] is not None:
            if s.ride:
                raise LevelError(f"mode {mode} level index {idx}: walker {e['name']} cannot ride")
            px, pz = s.patrol if s.patrol else (x + 3, z)
            out["path"] = [vec(L, px, pz, y if s.patrol_y is None else s.patrol_y), out["pos"]]
            out["speed"] = e["speed"]
        if e["bomb"]:
            out["bomb"] = True
        enemies.append(out)

    civilians = []
    for c in L.people:
        out = {}
        if c.ride:
            out["ride"] = c.ride
            out["pos"] = [r2(v) for v in c.seat]
            out["yaw"] = 0.0
        else:
            out["pos"] = vec(L, c.x, c.z, c.y)
            out["yaw"] = world_yaw(L, c.yaw)
            if c.patrol:
                out["path"] = [vec(L, c.patrol[0], c.patrol[1], c.y), out["pos"]]
                out["speed"] = 0.9
        dress(out, c)
        civilians.append(out)

    bombs = [{"pos": vec(L, x, z, y)} for x, z, y in L.bombs]
    # Civilians are tagged as enemies are, so one that walks into an escape point ends the mission.
    for c in L.people:
        if c.ride:
            continue
        for px, pz in [(c.x, c.z)] + ([c.patrol] if c.patrol else []):
            for s in L.slots:
                if s.escape and abs(px - s.escape[0]) < 4.5 and abs(pz - s.escape[1]) < 4.5:
                    raise LevelError(f"mode {mode} level index {idx}: a civilian walks into an escape point")

    # Barrels beside the first enemies that stand somewhere (not riding), clear of anything whose
    # death fails a city mission.
    barrels = []
    keep_clear = [(c.x, c.z) for c in L.people if not c.ride] + [(c.patrol[0], c.patrol[1]) for c in L.people if c.patrol]
    keep_clear += [(x, z) for x, z, _ in L.bombs]
    spots = list(L.barrel_spots)
    for s in L.slots:
        if s.ride or len(spots) >= f.barrels + 8:
            continue
        for side in (90, -90):
            off = rot(2.4 if side > 0 else -2.4, 0, bearing_of(s.x, s.z))
            spots.append((s.x + off[0], s.z + off[1], s.y))
    for x, z, y in spots:
        if len(barrels) >= f.barrels:
            break
        if all(math.hypot(x - cx, z - cz) > 8 for cx, cz in keep_clear):
            if all(math.hypot(x - bx, z - bz) > 4 for bx, bz, _ in [(b[0], b[2], 0) for b in barrels]):
                barrels.append(vec(L, x, z, y))
    if len(barrels) < f.barrels:
        raise LevelError(f"mode {mode} level index {idx}: room for {len(barrels)} of {f.barrels} barrels")

    cx = sum(x for x, _ in fight) / len(fight)
    cz = sum(z for _, z in fight) / len(fight)
    mid = bearing_of(cx, cz)
    chasers, chase_goal = [], None
    if f.chasers:
        starts = list(L.chaser_starts)
        while len(starts) < len(f.chasers):
            k = len(starts)
            starts.append(polar(max(lo + 5, min(hi - 5, mid + (k - (len(f.chasers) - 1) / 2) * 12)), 60 + 6 * k))
        for (x, z), speed in zip(starts, f.chasers):
            chasers.append({"pos": vec(L, x, z, 0.0), "speed": speed})
        gx, gz = polar(mid, CHASE_GOAL_DISTANCE)
        chase_goal = {"pos": vec(L, gx, gz, 0.0), "size": [5, 3, 5]}

    fx, fz = polar(mid - 40, 60)
    out = {
        "index": idx,
        "shows": entry.shows,
        "spawn": {"pos": [0.0, r2(H), 0.0], "yaw": L.heading},
        "limits": [lo, hi],
        "flyover": {"from": vec(L, fx, fz, H + 27), "to": vec(L, 0, -6, H + 4), "look": vec(L, cx, cz, 0.0)},
        "enemies": enemies,
    }
    if f.time:
        out["time"] = f.time
    for key, val in (("civilians", civilians), ("bombs", bombs), ("goals", goals)):
        if val:
            out[key] = val
    if barrels:
        out["barrels"] = barrels
    if chasers:
        out["chasers"] = chasers
        out["chaseGoal"] = chase_goal
    if f.coins:
        out["coins"] = [[0.0, r2(H + 0.8), 0.0]]
    if mode != 1 and chasers:
        # The street traffic would cross the chasers' way to the tower.
        out["hideScenery"] = ["Traffic_System"]
    if mode == 1 and idx == 0:
        out["arrows"] = [[e["pos"][0], r2(e["pos"][1] + 3.0), e["pos"][2]] for e in enemies if "ride" not in e]
    out["props"] = [emit_prop(L, p) for p in L.props]
    terrain = L.terrain_patches()
    if terrain:
        out["terrain"] = [dict(t, look="snow" if mode == 1 else t.get("look", "grass")) for t in terrain]
    if L.traffic:
        out["traffic"] = [vec(L, x, z, 0.0) for x, z in L.traffic]
    return out


def emit_prop(L, p):
    out = {"type": p["type"]}
    if "name" in p:
        out["name"] = p["name"]
    out["pos"] = vec(L, p["x"], p["z"], p["y"])
    out["yaw"] = world_yaw(L, p["yaw"])
    out["size"] = [r2(v) for v in p["size"]]
    for key in ("floors", "color", "variant"):
        if key in p:
            out[key] = p[key]
    if "points" in p:
        out["points"] = [vec(L, *q) for q in p["points"]]
    if "route" in p:
        out["route"] = emit_route(L, p)
        if isinstance(p["route"].get("driver"), str):
            out["route"]["driver"] = p["route"]["driver"]
        elif p["type"] == "missile":
            out["route"]["driver"] = p["name"]
    return out


def compact(text):
    """Lists of plain numbers (points, sizes, colours) on one line each, the rest one value a line."""
    number = r"-?\d+(?:\.\d+)?(?:e-?\d+)?"
    return re.sub(r"\[\s*(" + number + r"(?:,\s*" + number + r")*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "levels"
    root.mkdir(parents=True, exist_ok=True)
    try:
        for mode in (1, 2, 3):
            data = {"mode": mode, "scene": SCENES[mode], "levels": [level(mode, i) for i in range(COUNTS[mode])]}
            (root / FILES[mode]).write_text(compact(json.dumps(data, indent=1)) + "\n")
    except LevelError as e:
        sys.exit(f"gen_levels: {e}")


if __name__ == "__main__":
    main()
