"""Pieces of scenery with the people who belong to them, for the mode tables to compose.

Each takes the layout and a place in the vantage point's frame (x right, z ahead, metres; yaw in
degrees, 0 looking away from the player) and returns what it made, so that a table can put more
on it. `guards` are enemy slots; walkers among the level's enemies take the slots in order and
patrol the short stretch each slot offers.
"""
import math

from kit import CONTAINER_H, ROOF_SLAB, SEATS, SIZES, WATER, facing_player, polar, r2, rot

SNOW_TREE = (0.75, 0.82, 0.8)


def _spread(n, gap):
    return [(i - (n - 1) / 2) * gap for i in range(n)]


def _local(x, z, yaw, dx, dz):
    """A point dx right and dz ahead of (x, z) in a piece turned by yaw."""
    ox, oz = rot(dx, dz, yaw)
    return x + ox, z + oz


def _nearer(x, z, yaw, a, b):
    """Which of two sideways offsets of a piece is nearer the player."""
    pa, pb = _local(x, z, yaw, a, 0), _local(x, z, yaw, b, 0)
    return a if math.hypot(*pa) <= math.hypot(*pb) else b


def face(x, z):
    """The yaw that turns a piece's front (its -z side) to the player."""
    return facing_player(x, z) + 180.0


# ---- people on the ground

def squad(L, x, z, n, gap=3.0, cover=None, y=None, walk=3.0, **kw):
    """n soldiers abreast at (x, z), each with a patrol of `walk` metres sideways, and cover beside
    them: sandbags, crates, a wall, rocks or nothing."""
    yaw = face(x, z)
    out = []
    for dx in _spread(n, gap):
        px, pz = _local(x, z, yaw, dx, 0)
        py = L.ground(px, pz) if y is None else y
        ex, ez = _local(x, z, yaw, dx + walk, 0)
        out.append(L.enemy(px, pz, py, patrol=(ex, ez), **kw))
    if cover:
        # Behind the patrol line with its front face 0.7 m back, so that a soldier who stops at the
        # end of his walk to fire stands clear of it (head and body leaning as he aims).
        cx, cz = _local(x, z, yaw, (n * gap) / 2 + 1.5, 0.7 + _DEPTH[cover] / 2)
        piece(L, cover, cx, cz, yaw)
    return out


# How deep each piece of cover is, front to back.
_DEPTH = {"sandbags": 0.7, "crates": 1.2, "wall": 0.4, "rocks": 1.8, "barrier": 0.6}


def piece(L, kind, x, z, yaw=0.0, **kw):
    """A piece of cover or clutter on the ground."""
    if kind == "sandbags":
        return L.prop("sandbags", x, z, yaw, (kw.get("length", 3.0), 0.9, 0.7), y=L.ground(x, z))
    if kind == "crates":
        return L.prop("crates", x, z, yaw, (2.4, 2.4, 1.2), y=L.ground(x, z))
    if kind == "wall":
        return L.prop("wall", x, z, yaw, (kw.get("length", 3.0), kw.get("height", 1.4), 0.4), y=L.ground(x, z))
    if kind == "rocks":
        return L.prop("rock", x, z, yaw, (2.2, 1.3, 1.8), y=L.ground(x, z))
    if kind == "barrier":
        return L.prop("roadBarrier", x, z, yaw, (kw.get("length", 4.0), 0.9, 0.6))
    raise ValueError(kind)


def civilians(L, x, z, n, walk=5.0, seated=False, outfit="", carry="", gap=2.5):
    """n civilians at (x, z); walkers pace `walk` metres sideways, seated ones (hostages) kneel."""
    yaw = face(x, z)
    out = []
    for dx in _spread(n, gap):
        px, pz = _local(x, z, yaw, dx, 0)
        far = None if seated or walk <= 0 else _local(x, z, yaw, dx + walk, 0)
        out.append(L.civilian(px, pz, L.ground(px, pz), walk=far, seated=seated, outfit=outfit, carry=carry))
    return out


# ---- buildings and structures people stand on

def building(L, x, z, w=14.0, d=12.0, height=12.0, floors=None, yaw=None, roof=0, door=0, color=None,
             gap=3.0, back=False, **kw):
    """A building with `roof` soldiers along the front of its roof (the side toward the player)
    and `door` soldiers at its front door."""
    yaw = face(x, z) if yaw is None else yaw
    floors = floors or max(1, round((height - ROOF_SLAB) / 3.2))
    extra = {"floors": floors}
    if color:
        extra["color"] = list(color)
    b = L.prop("building", x, z, yaw, (w, height, d), name=kw.pop("name", None), **extra)
    b["roof"] = height
    out = []
    row = -d / 2 + 1.4 if not back else d / 2 - 1.6
    for dx in _spread(roof, gap):
        px, pz = _local(x, z, yaw, dx, row)
        ex, ez = _local(x, z, yaw, dx + (2.5 if dx <= 0 else -2.5), row)
        out.append(L.enemy(px, pz, height, patrol=(ex, ez), **kw))
    for dx in _spread(door, 2.2):
        px, pz = _local(x, z, yaw, dx, -d / 2 - 1.5)
        ex, ez = _local(x, z, yaw, dx + 3, -d / 2 - 1.5)
        out.append(L.enemy(px, pz, 0.0, patrol=(ex, ez), **kw))
    return b, out


def watchtower(L, x, z, height=8.0, guards=0, steel=False, **kw):
    yaw = face(x, z)
    extra = {"variant": "steel"} if steel else {}
    t = L.prop("watchtower", x, z, yaw, (5.0, height, 5.0), y=L.ground(x, z), **extra)
    base = L.ground(x, z)
    # Front guards pace outward and the one at the back keeps between them, so none hides another.
    spots = [(0.0, -1.0, 0.9)] if guards == 1 else [(-1.1, -1.0, -0.6), (1.1, -1.0, 0.6), (0.0, 0.8, -0.5)][:guards]
    out = []
    for dx, dz, step in spots:
        px, pz = _local(x, z, yaw, dx, dz)
        ex, ez = _local(x, z, yaw, dx + step, dz)
        out.append(L.enemy(px, pz, base + height, patrol=(ex, ez), **kw))
    return t, out


def containers(L, x, z, stack=1, row=1, top=0, beside=0, long=False, yaw=None, colors=None, **kw):
    """Containers `row` side by side and `stack` high, with `top` soldiers on the top and `beside`
    on the ground in front of them."""
    yaw = face(x, z) + 90 if yaw is None else yaw  # long side toward the player
    palette = colors or [(0.7, 0.25, 0.15), (0.15, 0.35, 0.6), (0.2, 0.45, 0.25), (0.75, 0.6, 0.15), (0.5, 0.5, 0.52)]
    length = 12.2 if long else 6.1
    k = 0
    for level in range(stack):
        for i in range(row):
            dx = (i - (row - 1) / 2) * 2.5
            cx, cz = _local(x, z, yaw, dx, 0)
            L.prop("container", cx, cz, yaw, (2.44, CONTAINER_H, length), y=level * CONTAINER_H,
                   color=list(palette[(k + L.facts.index) % len(palette)]))
            k += 1
    out = []
    # The top runs along the containers' length; the front row is the one nearest the player.
    front = _nearer(x, z, yaw, -(row - 1) / 2 * 2.5, (row - 1) / 2 * 2.5)
    for dz in _spread(top, min(2.5, (length - 1.5) / max(1, top))):
        px, pz = _local(x, z, yaw, front, dz)
        ex, ez = _local(x, z, yaw, front, dz + (1.2 if dz <= 0 else -1.2))
        out.append(L.enemy(px, pz, stack * CONTAINER_H, patrol=(ex, ez), **kw))
    if beside:
        gx, gz = polar(math.degrees(math.atan2(x, z)), math.hypot(x, z) - (row * 2.5) / 2 - 2.5)
        out += squad(L, gx, gz, beside, gap=2.5, **kw)
    return out


def hilltop(L, x, z, radius=30.0, height=10.0, plateau=0.5, guards=0, gap=3.0, **kw):
    """A hill with a flat top and `guards` on its near edge."""
    L.hill(x, z, radius, height, plateau)
    yaw = face(x, z)
    out = []
    edge = -radius * plateau + 2.0
    for dx in _spread(guards, gap):
        px, pz = _local(x, z, yaw, dx, edge)
        ex, ez = _local(x, z, yaw, dx + 2.0, edge)
        out.append(L.enemy(px, pz, L.ground(px, pz), patrol=(ex, ez), **kw))
    return out


def castle(L, x, z, w=40.0, d=30.0, height=9.0, guards=0, gap=4.0, **kw):
    yaw = face(x, z)
    L.prop("castle", x, z, yaw, (w + 7, height + 9, d + 7))
    out = []
    for dx in _spread(guards, gap):
        px, pz = _local(x, z, yaw, dx, -d / 2 + 0.2)
        ex, ez = _local(x, z, yaw, dx + 2.5, -d / 2 + 0.2)
        out.append(L.enemy(px, pz, height, patrol=(ex, ez), **kw))
    return out


# ---- vehicles and aircraft

def vehicle(L, kind, x, z, yaw=None, riders=0, beside=0, route=None, speed=0.0, loop="pingpong", color=None,
            first_seat=0, y=None, rider_kw=None, beside_kw=None, name=None, wait=True):
    """A vehicle with `riders` in its seats (the first of them drives), `beside` soldiers next to it on
    the near side, and a route of points in the frame to drive once play starts."""
    yaw = face(x, z) + 90 if yaw is None else yaw
    if riders and not route and kind in SEATS:
        # Parked with its driver's side toward the player, so the driver shows through the windows.
        sx = SEATS[kind][first_seat][0][0]
        if math.hypot(*_local(x, z, yaw, sx, 0)) > math.hypot(*_local(x, z, yaw, -sx, 0)):
            yaw += 180.0
    y = L.ground(x, z) if y is None else y
    v, out = _manned(L, kind, x, z, y, yaw, color, name, route, speed, loop, wait, riders, first_seat, rider_kw)
    if beside:
        w = SIZES[kind][0]
        near = _nearer(x, z, yaw, -1.0, 1.0)
        for i, dz in enumerate(_spread(beside, 2.4)):
            px, pz = _local(x, z, yaw, near * (w / 2 + 1.6), dz)
            ex, ez = _local(x, z, yaw, near * (w / 2 + 1.6), dz + (-1.5 if dz <= 0 else 1.5))
            out.append(L.enemy(px, pz, L.ground(px, pz), patrol=(ex, ez), **(beside_kw or {})))
    return v, out


def flyer(L, kind, x, z, y, route=None, speed=4.0, loop="pingpong", riders=0, yaw=None, color=None,
          rider_kw=None, name=None):
    """Something in the air on a route (points (x, z, y) in the frame), with its riders."""
    yaw = face(x, z) + 90 if yaw is None else yaw
    return _manned(L, kind, x, z, y, yaw, color, name, route, speed, loop, True, riders, 0, rider_kw)


def _manned(L, kind, x, z, y, yaw, color, name, route, speed, loop, wait, riders, first_seat, rider_kw):
    """A vehicle or aircraft prop with its route and its riders; the first rider drives."""
    extra = {"color": list(color)} if color else {}
    v = L.prop(kind, x, z, yaw, SIZES[kind], y=y, name=name or L.name(kind.capitalize()), **extra)
    if route:
        v["route"] = {"points": [list(p) for p in route], "speed": speed, "loop": loop, "wait": wait}
    out = [L.rider(v, first_seat + i, **(rider_kw or {})) for i in range(riders)]
    if route and riders:
        v["route"]["driver"] = True
    return v, out


# ---- water and ground cover

def river(L, x, z, yaw, width=26.0, length=500.0):
    """A river through (x, z), running along yaw."""
    return L.prop("water", x, z, yaw, (width, 0.3, length))


def bridge(L, x, z, yaw, span=60.0, width=9.0, height=5.0):
    """A bridge `span` long from ramp foot to ramp foot; its deck is `height` up."""
    return L.prop("bridge", x, z, yaw, (width, height, span))


def road(L, x, z, yaw, length=300.0, width=8.0, traffic=False):
    r = L.prop("road", x, z, yaw, (width + 6, 0.05, length))
    if traffic:
        ax, az = _local(x, z, yaw, -width / 4, -length / 2 + 10)
        bx, bz = _local(x, z, yaw, -width / 4, length / 2 - 10)
        L.traffic = [(ax, az), (bx, bz)]
    return r


def patch(L, x, z, w, d, color, yaw=0.0):
    return L.prop("patch", x, z, yaw, (w, 0.05, d), color=list(color))


def parking(L, x, z, w, d, yaw=None, cars=0):
    yaw = face(x, z) if yaw is None else yaw
    L.prop("parking", x, z, yaw, (w, 0.05, d))
    palette = [(0.7, 0.1, 0.1), (0.15, 0.3, 0.6), (0.85, 0.85, 0.82), (0.1, 0.1, 0.1), (0.6, 0.6, 0.62)]
    out = []
    bays = int(w / 2.7)
    for i in range(cars):
        row = -1 if i % 2 == 0 else 1
        bay = (i // 2) * 2 + (1 if row > 0 else 0)
        dx = -w / 2 + 2.7 * (bay % max(1, bays)) + 1.35
        cx, cz = _local(x, z, yaw, dx, row * (d / 2 - 2.7))
        out.append(L.prop("car", cx, cz, yaw + (0 if row < 0 else 180), SIZES["car"],
                          color=list(palette[(i + L.facts.index) % len(palette)])))
    return out


# ---- what lies around the fight

def forest(L, n, near=140.0, far=260.0, lo=-180.0, hi=180.0, height=(6.0, 11.0)):
    for _ in range(n):
        b = L.rnd.uniform(lo, hi)
        x, z = polar(b, L.rnd.uniform(near, far))
        h = r2(L.rnd.uniform(*height))
        extra = {"color": list(SNOW_TREE)} if L.snow else {}
        L.prop("tree", x, z, 0.0, (1.5, h, 1.5), y=L.ground(x, z), **extra)


def grove(L, x, z, n, radius=8.0, height=(6.0, 10.0)):
    for _ in range(n):
        a = L.rnd.uniform(0, 360)
        px, pz = x + math.sin(math.radians(a)) * L.rnd.uniform(0, radius), z + math.cos(math.radians(a)) * L.rnd.uniform(0, radius)
        h = r2(L.rnd.uniform(*height))
        extra = {"color": list(SNOW_TREE)} if L.snow else {}
        L.prop("tree", px, pz, 0.0, (1.5, h, 1.5), y=L.ground(px, pz), **extra)


def mountains(L, lo=-90.0, hi=90.0, n=None, dist=(360.0, 450.0), height=(45.0, 100.0)):
    """A range of mountains on the horizon between two bearings: overlapping peaks, a few of them
    steep enough to show rock."""
    n = n or max(4, int((hi - lo) / 14))
    for i in range(n):
        b = lo + (hi - lo) * (i + L.rnd.uniform(0.2, 0.8)) / n
        h = L.rnd.uniform(*height)
        r = min(220.0, h / L.rnd.uniform(0.3, 0.5))
        # Its foot stays well out beyond the fight.
        x, z = polar(b, max(L.rnd.uniform(*dist), r + 170.0))
        L.hill(x, z, r2(r), r2(h), plateau=0.0, far=True)


def skyline(L, n, near=150.0, far=240.0, lo=-180.0, hi=180.0, floors=(4, 14), avoid=None):
    """Town blocks around the fight, out of its way."""
    palette = [(0.66, 0.62, 0.55), (0.55, 0.57, 0.6), (0.72, 0.66, 0.58), (0.6, 0.5, 0.45), (0.8, 0.78, 0.74)]
    placed = 0
    tries = 0
    while placed < n and tries < n * 20:
        tries += 1
        b = L.rnd.uniform(lo, hi)
        d = L.rnd.uniform(near, far)
        if avoid and avoid(b, d):
            continue
        # The river ahead of every city level, 205 to 295 m out.
        ax, az = polar(b, d)
        if 200 < az < 300 and abs(ax) < 350:
            continue
        fl = L.rnd.randint(*floors)
        w, dep = r2(L.rnd.uniform(14, 26)), r2(L.rnd.uniform(12, 22))
        L.prop("building", ax, az, face(ax, az) + L.rnd.choice([0, 90]), (w, r2(fl * 3.2 + ROOF_SLAB), dep),
               floors=fl, color=list(palette[L.rnd.randrange(len(palette))]))
        placed += 1


def street_lamps(L, x, z, yaw, n, gap=25.0, side=6.0):
    for dz in _spread(n, gap):
        px, pz = _local(x, z, yaw, side, dz)
        L.prop("lampPost", px, pz, yaw - 90, (0.4, 6.2, 0.4))


# ---- the player's vantage point

def vantage_tower(L):
    """The player on a watch tower, a metre behind its front edge: a low kerb round it, no roof."""
    L.prop("watchtower", 0.0, -1.2, 180.0, (5.0, L.eye_height, 5.0), variant="vantage")


def vantage_roof(L, w=16.0, d=14.0, color=None):
    """The player on a building's roof, a step behind its front parapet."""
    extra = {"color": list(color)} if color else {}
    floors = max(1, round((L.eye_height - ROOF_SLAB) / 3.2))
    L.prop("building", 0.0, -(d / 2 - 1.3), 0.0, (w, L.eye_height, d), floors=floors, **extra)


class Entry:
    def __init__(self, shows, build, eye):
        self.shows, self.build, self.eye = shows, build, eye


def table_entry(table, index, shows, eye=8.0):
    """Registers a level's layout function under its index, with the sentence of what it shows."""
    def register(fn):
        table[index] = Entry(shows, fn, eye)
        return fn
    return register


# ---- camps, bases and airfields

def fence_ring(L, x, z, w, d, razor=False, gate=True, yaw=None, height=2.4):
    """A fence round a w by d yard centred at (x, z), with a gate gap in its near side."""
    yaw = face(x, z) if yaw is None else yaw
    variant = {"variant": "razor"} if razor else {}
    for side, (dx, dz, length, turn) in enumerate(((0, d / 2, w, 0), (-w / 2, 0, d, 90), (w / 2, 0, d, 90))):
        cx, cz = _local(x, z, yaw, dx, dz)
        L.prop("fence", cx, cz, yaw + turn, (length, height, 0.1), **variant)
    # The near side, in two parts either side of the gate.
    gap = 6.0 if gate else 0.0
    part = (w - gap) / 2
    for s in (-1, 1):
        cx, cz = _local(x, z, yaw, s * (gap / 2 + part / 2), -d / 2)
        L.prop("fence", cx, cz, yaw, (part, height, 0.1), **variant)


def hut(L, x, z, w=7.0, d=6.0, height=3.6, door=0, yaw=None, color=None, **kw):
    """A cabin with a pitched roof (nobody stands on it) and `door` soldiers in front."""
    yaw = face(x, z) if yaw is None else yaw
    extra = {"variant": "pitched", "floors": 1}
    if color:
        extra["color"] = list(color)
    L.prop("building", x, z, yaw, (w, height, d), y=L.ground(x, z), **extra)
    out = []
    for dx in _spread(door, 2.2):
        px, pz = _local(x, z, yaw, dx, -d / 2 - 1.8)
        ex, ez = _local(x, z, yaw, dx + 2.5, -d / 2 - 1.8)
        out.append(L.enemy(px, pz, L.ground(px, pz), patrol=(ex, ez), **kw))
    return out


def tents(L, x, z, n=2, gap=7.0, yaw=None):
    yaw = face(x, z) if yaw is None else yaw
    for dx in _spread(n, gap):
        px, pz = _local(x, z, yaw, dx, 3.0)
        L.prop("tent", px, pz, yaw, (4.0, 2.8, 5.0), y=L.ground(px, pz))


def helipad(L, x, z, spinning=True, riders=0, name=None, rider_kw=None):
    patch(L, x, z, 16, 16, (0.3, 0.3, 0.32))
    extra = {} if spinning else {"variant": "parked"}
    h = L.prop("helicopter", x, z, face(x, z) + 90, SIZES["helicopter"], name=name or L.name("Helicopter"), **extra)
    return h, [L.rider(h, i, **(rider_kw or {})) for i in range(riders)]


def airfield(L, x, z, yaw=None, hangars=2, jets=2, length=260.0):
    """A runway running across the view behind (x, z), hangars beside it and jets parked."""
    yaw = face(x, z) + 90 if yaw is None else yaw
    rx, rz = _local(x, z, yaw, 0, 0)
    L.prop("patch", rx, rz, yaw, (30.0, 0.05, length), color=[0.32, 0.32, 0.34])
    for i in range(int(length / 30)):
        mx, mz = _local(x, z, yaw, 0, -length / 2 + 15 + 30 * i)
        L.prop("patch", mx, mz, yaw, (1.0, 0.05, 12.0), color=[0.9, 0.9, 0.85])
    out = []
    for i in range(hangars):
        hx, hz = _local(x, z, yaw, 32, -40 + 50 * i)
        L.prop("hangar", hx, hz, yaw - 90, (22.0, 10.0, 28.0))
    for i in range(jets):
        jx, jz = _local(x, z, yaw, -20, -30 + 45 * i)
        out.append(L.prop("jet", jx, jz, yaw + 200, SIZES["jet"], variant="parked"))
    return out


def depot(L, x, z, tanks=2, crates=2, yaw=None):
    """Fuel tanks and stacks of crates: a supply depot."""
    yaw = face(x, z) if yaw is None else yaw
    for i in range(tanks):
        px, pz = _local(x, z, yaw, -6 + 6 * i, 6)
        L.prop("fuelTank", px, pz, yaw, (4.5, 6.0, 4.5), y=L.ground(px, pz))
    for i in range(crates):
        px, pz = _local(x, z, yaw, 8 + 3.5 * i, 2)
        L.prop("crates", px, pz, yaw, (2.4, 2.4 if i % 2 else 1.2, 1.2), y=L.ground(px, pz))


# ---- the city

TOWN = [(0.66, 0.62, 0.55), (0.55, 0.57, 0.6), (0.72, 0.66, 0.58), (0.6, 0.5, 0.45), (0.8, 0.78, 0.74),
        (0.5, 0.55, 0.52)]


def cityscape(L, near=150.0, lo=-180.0, hi=180.0, n=16, avoid=None):
    """Town blocks all round, beyond the fight, and the street lamps of its near edge."""
    skyline(L, n, near=near, far=near + 90, lo=lo, hi=hi, avoid=avoid)


def street(L, z, x0=-160.0, x1=160.0, width=9.0, traffic=True, lamps=True):
    """A street across the view at distance z, with pavements and (optionally) the traffic lane."""
    length = x1 - x0
    road(L, (x0 + x1) / 2, z, 90.0, length=length, width=width, traffic=False)
    if traffic:
        L.traffic = [(x0 + 10, z - width / 4), (x1 - 10, z - width / 4)]
    if lamps:
        for i in range(int(length / 30)):
            L.prop("lampPost", x0 + 15 + 30 * i, z - width / 2 - 2.2, 0.0, (0.4, 6.2, 0.4))


def town(L, z=95.0, skip=None, near=185.0):
    """The usual city round a level: a street across the view at z, a row of buildings behind it
    (leaving a gap round x = skip) and the skyline beyond."""
    street(L, z)
    row(L, z + 8, [(x, 16.0) for x in range(-150, 151, 19) if skip is None or abs(x - skip) > 20])
    cityscape(L, near=near)


def scattered(L, plan):
    """One soldier at each (bearing, distance, cover) of the plan: enemies spread round the tower."""
    for b, d, cover in plan:
        squad(L, *polar(b, d), 1, cover=cover)


def row(L, z, xs, depth=14.0, floors=(3, 7), side=1, gap=1.0):
    """Buildings side by side along a street: their fronts at distance z, facing the player."""
    out = []
    for i, (x, w) in enumerate(xs):
        fl = L.rnd.randint(*floors)
        h = round(fl * 3.2 + ROOF_SLAB, 2)
        b, _ = building(L, x, z + depth / 2, w=w, d=depth, height=h, floors=fl, yaw=0.0,
                        color=TOWN[(i + L.facts.index) % len(TOWN)])
        out.append(b)
    return out


def plaza(L, x, z, w, d, yaw=0.0):
    return patch(L, x, z, w, d, (0.62, 0.6, 0.56), yaw=yaw)


def police_car(L, x, z, yaw=None, **kw):
    v, out = vehicle(L, "car", x, z, yaw=yaw, **kw)
    v["variant"] = "police"
    return v, out


def police(L, x, z, n, walk=0.0, gap=2.5):
    """Police officers on the scene: people not to be shot."""
    return civilians(L, x, z, n, walk=walk, outfit="police", gap=gap)
