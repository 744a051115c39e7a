"""The fixed facts of every level: what the mission rules and the players' progress depend on.

Per level: the kill target, the view's yaw range, the time limit, and the enemies with their kinds,
health, guns and walking speeds, which of them run for an escape point or carry a bomb, how many
civilians and bombs there are, how many fuel barrels stand by the enemies, the soldiers who run for
the vantage point and their speeds, and the coins. They are drawn from fixed random streams, one per
level, in a fixed order, so they never change when the scenery around them does; the scenery (see
the mode tables beside this file) only decides where everything stands.
"""
import random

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

RUN_LEVELS = {1, 13, 15, 17, 30}
BOMB_CARRIER_LEVELS = {24, 37}
BARREL_LEVELS = {1: {4, 9, 14, 19, 24, 29}, 2: {2, 6, 12, 18, 26, 34}, 3: {2, 7, 12, 17}}
CHASER_LEVELS = {1: {8: 1, 16: 2, 26: 2}, 2: {11: 1, 21: 2, 31: 2}, 3: {6: 1, 16: 2}}
COIN_LEVELS = {1: {5, 15, 25}, 2: {7, 17, 27, 37}, 3: {1, 5, 9, 13}}

FIRING = ["enemyIdleFiring", "enemyIdleFiring2", "enemyIdleSitFiring", "enemyWalkFiring"]


def heading(mode, idx):
    return float((idx * 47 + mode * 90) % 360)


def time_limit(mode, idx):
    return 60 + 30 * KILLS[mode][idx] if mode == 3 else 0


class Facts:
    def __init__(self, mode, idx):
        self.mode, self.index = mode, idx
        self.kills = KILLS[mode][idx]
        self.limits = LIMITS[mode][idx]
        self.time = time_limit(mode, idx)
        self.enemies = []      # dicts: name, kind, health, gun, walk speed, running, bomb
        self.civilians = 0
        self.bombs = 0
        self.barrels = 0       # fuel barrels, one each beside the first enemies
        self.chasers = []      # their speeds
        self.coins = idx in COIN_LEVELS[mode]

    def walkers(self):
        return [e for e in self.enemies if e["kind"] == "enemyWalkFiring" and not e["running"]]


def draw(mode, idx):
    """The facts of one level, drawn in the order the levels have always drawn them."""
    rnd = random.Random(mode * 1000 + idx)
    f = Facts(mode, idx)
    lo, hi = f.limits
    u = lambda: rnd.uniform(0, 1)  # a draw whose value no longer matters, only its place in the stream
    count = f.kills + (rnd.randint(0, 2) if mode == 1 else rnd.randint(0, 1))
    kinds = FIRING + (["enemyIdleFiring3"] if mode != 1 else [])
    for _ in range(count):
        u()  # bearing
    for n in range(count):
        u()  # distance
        kind = rnd.choice(kinds)
        health = 150 if (idx >= 15 and rnd.random() < 0.25) else 100
        difficulty = 0 if idx < 10 else rnd.choice([0, 1, 2])
        freq = round(rnd.uniform(1.2, 2.4) if mode == 1 else rnd.uniform(0.5, 0.9), 2)
        e = {"name": f"Enemy{n + 1}", "kind": kind, "health": health,
             "gun": {"difficulty": difficulty, "power": 1.5, "freq": freq, "rotate": 1.5},
             "speed": None, "running": False, "bomb": False}
        if kind == "enemyWalkFiring":
            u()  # the side step
            e["speed"] = round(rnd.uniform(1.0, 1.6), 2)
        f.enemies.append(e)
    if mode != 1 and idx in BOMB_CARRIER_LEVELS and f.enemies:
        f.enemies[-1]["bomb"] = True
    if mode != 1 and idx in RUN_LEVELS and len(f.enemies) > 1:
        for e in f.enemies[1:]:
            rnd.choice([-1, 1])
            e["running"] = True
            e["speed"] = 1.2
    if mode != 1 and rnd.random() < 0.4:
        f.civilians = rnd.randint(1, 2)
        for _ in range(f.civilians):
            u(), u()
    if mode != 1 and rnd.random() < 0.3:
        f.bombs = 1
    extra = random.Random(mode * 1000 + idx + 500000)
    barrel_draws = max(1, len(f.enemies) // 3) if idx in BARREL_LEVELS[mode] else 0
    # Mode 3 level index 2 has never had its barrel: there was no room for it clear of the civilians.
    f.barrels = 0 if (mode, idx) == (3, 2) else barrel_draws
    if idx in CHASER_LEVELS[mode]:
        # Their speeds come after the barrels' draws in this stream, as they always have.
        for _ in range(barrel_draws):
            extra.choice([-90, 90]), extra.uniform(2.0, 3.0)
        for _ in range(CHASER_LEVELS[mode][idx]):
            extra.uniform(0, 1), extra.uniform(55, 75)
            f.chasers.append(round(extra.uniform(1.6, 2.2), 2))
    return f
