#!/usr/bin/env python3
"""Generates the level data of the three gameplay modes (assets/levels/*.json).

Each level is laid out around the player's vantage point (a tower at the origin): the enemies to
shoot stand within the view's yaw range of that level, between 35 and 120 units away, with some
walking patrols, runners heading for an escape point, civilians, bombs and bomb carriers where the
mission rules use them, fuel barrels beside some enemies, soldiers in some levels who run over the
ground for the foot of the tower once play starts, and scenery around and behind them. The output is deterministic; run it
again after changing the rules below.
"""
import json
import math
import random
import sys
from pathlib import Path

KILLS = {
    1: [2, 3, 4, 5, 6, 7, 5, 5, 5, 6, 6, 8, 9, 10, 11, 12, 13, 14, 11, 10, 8, 9, 10, 11, 12, 13, 14, 15, 16, 11],
    2: [1, 2, 1, 1, 2, 3, 1, 1, 2, 3, 2, 1, 3, 2, 2, 2, 1, 3, 1, 1, 1, 1, 1, 1, 3, 1, 3, 2, 1, 2,
        3, 1, 2, 2, 1, 1, 1, 3, 1, 5],
}
KILLS[3] = list(KILLS[2][:20])

# Yaw range of the view per level, degrees (minimum, maximum).
LIMITS = {
    1: [(-35, 35), (-10, 70), (-30, 70), (-30, 50), (-30, 20), (-30, 50), (-50, 50), (-30, 50), (-30, 50),
        (-70, 80), (-30, 50), (0, 80), (-35, 60), (-45, 70), (-20, 120), (-70, 50), (-50, 30), (-70, 70),
        (-60, 120), (-50, 80), (-120, 70), (-50, 80), (-35, 35), (-250, 60), (-40, 65), (-70, 50), (-50, 30),
        (-70, 70), (-50, 100), (-70, 70)],
    2: [(-35, 25), (-15, 50), (-40, 40), (-40, 20), (-32, 30), (-35, 20), (-30, 20), (-35, 25), (-25, 35),
        (-30, 25), (-40, 40), (-19, 27), (-30, 20), (-30, 20), (-60, 10), (-30, 25), (-30, 25), (-30, 25),
        (-30, 25), (-40, 30), (-20, 25), (-60, 10), (-25, 25), (-75, 25), (-25, 25), (-75, 25), (-25, 25),
        (-25, 25), (-25, 25), (-30, 30), (-40, 25), (-30, 25), (-30, 25), (-53, 45), (-30, 32), (-30, 25),
        (-30, 20), (-30, 20), (-30, 20), (-25, 20)],
    3: [(-35, 25), (-35, 30), (-20, 40), (-35, 23), (-32, 30), (-35, 20), (-30, 20), (-35, 25), (-25, 25),
        (-30, 25), (-30, 40), (-19, 27), (-30, 20), (-10, 80), (-80, 10), (-20, 20), (-30, 25), (-30, 25),
        (-30, 25), (-20, 10)],
}

SCENES = {1: "Snow GP", 2: "City GP", 3: "City GP New"}
FILES = {1: "snow.json", 2: "city.json", 3: "newcity.json"}
SPAWN_HEIGHT = 8.0
RUN_LEVELS = {1, 13, 15, 17, 30}
BOMB_CARRIER_LEVELS = {24, 37}
# Levels with fuel barrels beside some enemies: a shot barrel's blast (radius 5) takes the
# enemies next to it.
BARREL_LEVELS = {1: {4, 9, 14, 19, 24, 29}, 2: {2, 6, 12, 18, 26, 34}, 3: {2, 7, 12, 17}}
# Levels where soldiers run for the foot of the tower once play starts (count per level).
CHASER_LEVELS = {1: {8: 1, 16: 2, 26: 2}, 2: {11: 1, 21: 2, 31: 2}, 3: {6: 1, 16: 2}}
CHASE_GOAL_DISTANCE = 3.5  # from the tower's centre; the tower is 4 units wide
# Levels with a coin to pick up. The player does not leave the vantage point, so the coin lies on
# the tower top where the player stands.
COIN_LEVELS = {1: {5, 15, 25}, 2: {7, 17, 27, 37}, 3: {1, 5, 9, 13}}


def r2(v):
    return round(v, 2)


def at(yaw_deg, dist, y=0.0):
    w = math.radians(yaw_deg)
    return [r2(math.sin(w) * dist), r2(y), r2(math.cos(w) * dist)]


def facing(src, dst):
    """Heading (degrees) from src to dst, 0 along +z, positive toward +x."""
    return r2(math.degrees(math.atan2(dst[0] - src[0], dst[2] - src[2])))


def level(mode, idx):
    rnd = random.Random(mode * 1000 + idx)
    lo, hi = LIMITS[mode][idx]
    heading = (idx * 47 + mode * 90) % 360
    spawn = {"pos": [0.0, SPAWN_HEIGHT, 0.0], "yaw": float(heading)}
    target = KILLS[mode][idx]
    # Enemies within the view, a margin inside the limits, never more than 70 degrees off centre so
    # that the first frame of the mission shows where the fight is.
    margin = min(4.0, (hi - lo) / 6)
    blo, bhi = max(lo + margin, -70), min(hi - margin, 70)
    if blo > bhi:
        blo, bhi = lo + margin, hi - margin
    count = target + (rnd.randint(0, 2) if mode == 1 else rnd.randint(0, 1))
    near, far = (40, 115) if mode == 1 else (35, 95)
    kinds = ["enemyIdleFiring", "enemyIdleFiring2", "enemyIdleSitFiring", "enemyWalkFiring"]
    if mode != 1:
        kinds.append("enemyIdleFiring3")
    enemies, goals = [], []
    bearings = sorted(rnd.uniform(blo, bhi) for _ in range(count))
    for n, b in enumerate(bearings):
        dist = rnd.uniform(near, far)
        pos = at(heading + b, dist)
        kind = rnd.choice(kinds)
        e = {
            "name": f"Enemy{n + 1}",
            "kind": kind,
            "pos": pos,
            "yaw": facing(pos, [0, 0, 0]),
            "health": 150 if (idx >= 15 and rnd.random() < 0.25) else 100,
            "gun": {
                "difficulty": 0 if idx < 10 else rnd.choice([0, 1, 2]),
                "power": 1.5,
                "freq": r2(rnd.uniform(1.2, 2.4) if mode == 1 else rnd.uniform(0.5, 0.9)),
                "rotate": 1.5,
                "range": r2(dist + 60),
            },
        }
        if kind == "enemyWalkFiring":
            side = at(heading + b + 90, rnd.uniform(4, 8))
            e["path"] = [[r2(pos[0] + side[0]), 0.0, r2(pos[2] + side[2])], pos]
            e["speed"] = r2(rnd.uniform(1.0, 1.6))
        enemies.append(e)
    if mode != 1 and idx in BOMB_CARRIER_LEVELS and enemies:
        enemies[-1]["bomb"] = True
    if mode != 1 and idx in RUN_LEVELS and len(enemies) > 1:
        # The runners make for an escape point off to one side once the first of them falls.
        for e in enemies[1:]:
            goal = at(facing([0, 0, 0], e["pos"]) + rnd.choice([-1, 1]) * 25, math.hypot(e["pos"][0], e["pos"][2]) + 20)
            e["running"] = True
            e["path"] = [goal]
            e["speed"] = 1.2
            goals.append({"pos": goal, "size": [4, 3, 4]})
    civilians, bombs = [], []
    if mode != 1 and rnd.random() < 0.4:
        for _ in range(rnd.randint(1, 2)):
            b = rnd.uniform(blo, bhi)
            pos = at(heading + b, rnd.uniform(near, far))
            step = at(heading + b + 90, 6)
            civilians.append({"pos": pos, "yaw": facing(pos, [0, 0, 0]),
                              "path": [[r2(pos[0] + step[0]), 0.0, r2(pos[2] + step[2])], pos], "speed": 0.9})
    if mode != 1 and rnd.random() < 0.3:
        b = rnd.uniform(blo, bhi)
        bombs.append({"pos": at(heading + b, rnd.uniform(near, far))})
    props = [{"type": "tower", "pos": [0.0, 0.0, 0.0], "size": [4.0, SPAWN_HEIGHT, 4.0]}]
    # Scenery behind and beside the fight, and some cover next to the enemies.
    for _ in range(10 if mode == 1 else 14):
        b = rnd.uniform(-180, 180)
        dist = rnd.uniform(far + 25, far + 90)
        if mode == 1:
            props.append({"type": "tree", "pos": at(heading + b, dist), "size": [1, r2(rnd.uniform(5, 9)), 1]})
        else:
            props.append({"type": "building", "pos": at(heading + b, dist), "yaw": r2(rnd.uniform(0, 90)),
                          "size": [r2(rnd.uniform(10, 18)), 0, r2(rnd.uniform(8, 14))], "floors": rnd.randint(3, 8)})
    for e in enemies[: max(1, len(enemies) // 2)]:
        side = at(heading + facing([0, 0, 0], e["pos"]) - heading + 90, 2.5)
        props.append({"type": "wall", "pos": [r2(e["pos"][0] + side[0]), 0.0, r2(e["pos"][2] + side[2])],
                      "yaw": e["yaw"], "size": [2.5, 1.2, 0.6]})
    if mode != 1:
        for _ in range(3):
            b = rnd.uniform(blo - 20, bhi + 20)
            props.append({"type": rnd.choice(["car", "truck", "jeep"]), "pos": at(heading + b, rnd.uniform(25, far)),
                          "yaw": r2(rnd.uniform(0, 360))})
    else:
        for _ in range(4):
            b = rnd.uniform(blo - 20, bhi + 20)
            props.append({"type": "rock", "pos": at(heading + b, rnd.uniform(25, far)), "size": [r2(rnd.uniform(1.5, 3)), 1.2, 2.0]})
    # Barrels and chasers draw from their own stream, so the rest of the layout stays as it was.
    extra = random.Random(mode * 1000 + idx + 500000)
    barrels = []
    if idx in BARREL_LEVELS[mode]:
        keep_clear = [p for c in civilians for p in [c["pos"]] + c["path"]] + [b["pos"] for b in bombs]
        for e in enemies[: max(1, len(enemies) // 3)]:
            side = at(facing([0, 0, 0], e["pos"]) + extra.choice([-90, 90]), extra.uniform(2.0, 3.0))
            pos = [r2(e["pos"][0] + side[0]), 0.0, r2(e["pos"][2] + side[2])]
            # A blast that reached a civilian or a bomb would fail a city mission.
            if all(math.hypot(pos[0] - c[0], pos[2] - c[2]) > 8 for c in keep_clear):
                barrels.append(pos)
    chasers, chase_goal = [], None
    if idx in CHASER_LEVELS[mode]:
        mid = heading + (blo + bhi) / 2
        for _ in range(CHASER_LEVELS[mode][idx]):
            b = extra.uniform(max(blo, -25), min(bhi, 25))
            chasers.append({"pos": at(heading + b, extra.uniform(55, 75)), "speed": r2(extra.uniform(1.6, 2.2))})
        chase_goal = {"pos": at(mid, CHASE_GOAL_DISTANCE), "size": [5, 3, 5]}
    centre = at(heading + (blo + bhi) / 2, (near + far) / 2)
    out = {
        "index": idx,
        "spawn": spawn,
        "limits": [lo, hi],
        "flyover": {"from": at(heading + (blo + bhi) / 2 - 40, 60, 35), "to": at(heading, -6, SPAWN_HEIGHT + 4),
                    "look": centre},
        "enemies": enemies,
    }
    if mode == 3:
        out["time"] = 60 + 30 * target
    for key, val in (("civilians", civilians), ("bombs", bombs), ("goals", goals)):
        if val:
            out[key] = val
    if barrels:
        out["barrels"] = barrels
    if chasers:
        out["chasers"] = chasers
        out["chaseGoal"] = chase_goal
    if idx in COIN_LEVELS[mode]:
        out["coins"] = [[0.0, SPAWN_HEIGHT + 0.8, 0.0]]
    if mode != 1 and chasers:
        # The street traffic would cross the chasers' way to the tower.
        out["hideScenery"] = ["Traffic_System"]
    if mode == 1 and idx == 0:
        out["arrows"] = [[e["pos"][0], 3.0, e["pos"][2]] for e in enemies]
    out["props"] = props
    return out


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "levels"
    root.mkdir(parents=True, exist_ok=True)
    for mode in (1, 2, 3):
        data = {"mode": mode, "scene": SCENES[mode], "levels": [level(mode, i) for i in range(len(KILLS[mode]))]}
        (root / FILES[mode]).write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
