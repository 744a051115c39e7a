"""The snow mode's thirty levels: what each shows, and how it is laid out (see pieces.py).

The frame is the player's: x right, z ahead, metres; `at(b, d)` is the point at bearing b degrees
right of ahead, d metres out. The enemies take the places in the order they are made, which is the
order of the level's enemies (walkers take the places with room to patrol); `L.slots = [...]`
reorders them where the pieces are made in another order.
"""
from pieces import (airfield, building, civilians, containers, depot, fence_ring, flyer, forest, grove, helipad,
                    hilltop, hut, mountains, patch, piece, river, bridge, road, scattered, squad, table_entry, tents,
                    vantage_tower, vehicle, watchtower)
from kit import polar as at

LEVELS = {}
level = lambda i, shows, eye=8.0: table_entry(LEVELS, i, shows, eye)  # noqa: E731


def snowfield(L, trees=26, lo=-150, hi=150):
    """The snowy country round every level: pines in the distance and mountains on the horizon."""
    forest(L, trees)
    mountains(L, lo, hi)


def hostages(L, b, d, n, outfit="army"):
    """Friends or hostages kneeling in the snow, hands bound: civilians, never to be shot."""
    x, z = at(b, d)
    return civilians(L, x, z, n, seated=True, outfit=outfit, gap=1.6)


@level(0, "Two soldiers patrol beside a tank and one stands by an army truck, out on the snow.")
def _(L):
    vantage_tower(L)
    tank, crew = vehicle(L, "tank", *at(-12, 62), beside=2)
    truck, guard = vehicle(L, "coveredTruck", *at(14, 80), beside=1)
    L.slots = [crew[0], guard[0], crew[1]]
    snowfield(L)


@level(1, "An outpost in the snow: a soldier patrols before a cabin, one by the fuel tanks, one along a ridge.")
def _(L):
    vantage_tower(L)
    cabin = hut(L, *at(22, 72), door=1)
    x, z = at(52, 86)
    depot(L, x, z, tanks=2, crates=1)
    fuel = squad(L, *at(47, 78), 1)
    ridge = hilltop(L, *at(4, 108), radius=28, height=5, plateau=0.5, guards=1)
    L.slots = [cabin[0], fuel[0], ridge[0]]
    grove(L, *at(-8, 80), 5)
    snowfield(L)


@level(2, "Three soldiers on top of a stack of containers, two on one watch tower and one on another.")
def _(L):
    vantage_tower(L)
    containers(L, *at(-12, 64), stack=2, row=2, top=3)
    watchtower(L, *at(28, 82), height=9, guards=2)
    watchtower(L, *at(56, 62), height=7, guards=1)
    snowfield(L)


@level(3, "Soldiers make their way across the snow to a helicopter waiting on its pad.")
def _(L):
    vantage_tower(L)
    helipad(L, *at(38, 124))
    squad(L, *at(-18, 62), 2, gap=3.5)
    squad(L, *at(2, 78), 2, gap=3.5, cover="crates")
    squad(L, *at(24, 96), 2, gap=3.5)
    patch(L, *at(10, 90), 8, 120, (0.82, 0.84, 0.86), yaw=40)
    snowfield(L)


@level(4, "A secret camp at the foot of the mountains: guards on a rocky ledge, tents, a truck.")
def _(L):
    vantage_tower(L)
    L.hill(*at(-4, 215), 95, 55, plateau=0.1)
    ledge = hilltop(L, *at(-20, 72), radius=22, height=5, plateau=0.55, guards=2)
    tents(L, *at(-2, 92), n=3)
    camp = squad(L, *at(-2, 86), 3, gap=3, cover="crates")
    truck, crew = vehicle(L, "truck", *at(12, 62), beside=2)
    L.slots = ledge + camp + [crew[1], crew[0]][::-1]
    snowfield(L, lo=-90, hi=90)


@level(5, "Hostages kneel in a fenced base, guarded by soldiers on the barracks roof, a tower and the yard.")
def _(L):
    vantage_tower(L)
    fence_ring(L, *at(8, 78), 56, 40)
    barracks, roof = building(L, *at(14, 92), w=16, d=8, height=6.6, floors=2, roof=2)
    tower, post = watchtower(L, *at(-12, 66), height=7, guards=1)
    hostages(L, 18, 74, 3)
    yard = squad(L, *at(9, 70), 2, gap=5)
    gate = squad(L, *at(2, 56), 1)
    top = containers(L, *at(-2, 88), stack=1, top=1)
    fence = squad(L, *at(30, 70), 1)
    L.slots = roof + post + yard + gate + top + fence
    snowfield(L)


@level(6, "An army truck carrying guns and explosives drives the snow road past a checkpoint.")
def _(L):
    vantage_tower(L)
    road(L, 0, 88, 90, length=260, width=7)
    truck, riders = vehicle(L, "truck", -44, 86, yaw=90, riders=3, route=[(48, 86)], speed=3.2)
    jeep, _ = vehicle(L, "jeep", *at(-22, 70), yaw=0)
    check = squad(L, *at(-16, 72), 3, gap=3, cover="sandbags")
    piece(L, "crates", *at(-30, 78), 0)
    L.slots = [riders[0], check[0], riders[1], riders[2], check[1], check[2]]
    snowfield(L)


@level(7, "A frozen valley: a cabin, a bridge over the river, a lookout on a knoll, a camp among rocks.")
def _(L):
    vantage_tower(L)
    cabin = hut(L, *at(-16, 70), door=1)
    river(L, 0, 112, 90, width=22)
    bridge(L, *at(14, 112), 0, span=50, height=3)
    x, z = at(14, 112)
    on_bridge = L.enemy(x, z - 4, 3.0, patrol=(x, z + 4))
    knoll = hilltop(L, *at(36, 90), radius=20, height=4, plateau=0.5, guards=1)
    rocks = squad(L, *at(4, 56), 1, cover="rocks")
    tent = squad(L, *at(44, 62), 1)
    tents(L, *at(46, 70), n=1)
    L.slots = cabin + [on_bridge] + knoll + rocks + tent
    snowfield(L)


@level(8, "Soldiers near a river: on the far bank, on the bridge, and one who runs for the tower.")
def _(L):
    vantage_tower(L)
    river(L, 0, 78, 90, width=24)
    bx, bz = at(18, 80)
    bridge(L, bx, bz, 0, span=48, height=3)
    deck = [L.enemy(bx - 1, bz - 4, 3.0, patrol=(bx - 1, bz - 1)), L.enemy(bx + 1, bz + 3, 3.0, seated=True)]
    far1 = squad(L, *at(-18, 104), 2, gap=3.5, cover="sandbags")
    far2 = squad(L, *at(2, 106), 2, gap=3.5)
    tents(L, *at(34, 128), n=1)
    far3 = squad(L, *at(34, 120), 1)
    L.slots = [deck[0], deck[1], far1[0], far1[1], far2[0], far2[1], far3[0]]
    L.chaser_starts = [at(-6, 56)]
    snowfield(L)


@level(9, "From a high tower: a supply depot spread out below, soldiers among its tents, trucks and tanks of fuel.",
       eye=16.0)
def _(L):
    vantage_tower(L)
    tents(L, *at(-55, 68), n=2)
    a = squad(L, *at(-52, 60), 1)
    b = containers(L, *at(-28, 82), stack=1, top=1)
    vehicle(L, "coveredTruck", *at(-2, 74))
    c = squad(L, *at(2, 68), 1, walk=5)
    depot(L, *at(26, 100), tanks=3, crates=2)
    d = squad(L, *at(24, 92), 1)
    vehicle(L, "jeep", *at(50, 78))
    e = squad(L, *at(47, 74), 1)
    f = squad(L, *at(70, 56), 1, cover="crates")
    L.slots = a + b + c + d + e + f
    snowfield(L)


@level(10, "An armoured column loaded with weapons: two tanks with their commanders, trucks and crates.")
def _(L):
    vantage_tower(L)
    t1, c1 = vehicle(L, "tank", *at(-12, 70), riders=1, beside=1)
    t2, c2 = vehicle(L, "tank", *at(24, 92), riders=1, beside=1)
    truck, c3 = vehicle(L, "coveredTruck", *at(40, 68), beside=2)
    piece(L, "crates", *at(4, 100), 0)
    c4 = squad(L, *at(6, 96), 2, gap=3)
    L.slots = c1 + c2 + c3 + c4
    snowfield(L)


@level(11, "A snowed-in village to the right: soldiers at cabin doors, on a flat roof and on a watch tower.")
def _(L):
    vantage_tower(L)
    a = hut(L, *at(10, 64), door=1)
    store, roof = building(L, *at(26, 90), w=12, d=10, height=6.6, floors=2, roof=2)
    b = hut(L, *at(44, 70), door=2, yaw=None)
    tower, post = watchtower(L, *at(60, 96), height=8, guards=2)
    c = hut(L, *at(72, 62), door=1)
    well = squad(L, *at(36, 56), 1)
    L.slots = a + roof + b + post + c + well
    grove(L, *at(20, 120), 6)
    snowfield(L)


@level(12, "Four watch towers across the snow, soldiers standing on every one.")
def _(L):
    vantage_tower(L)
    watchtower(L, *at(-24, 70), height=8, guards=3)
    watchtower(L, *at(0, 96), height=10, guards=3)
    watchtower(L, *at(24, 74), height=7, guards=2)
    watchtower(L, *at(48, 102), height=9, guards=2)
    fence_ring(L, *at(12, 86), 90, 50, gate=False)
    snowfield(L)


@level(13, "Soldiers hurry in groups toward an army truck waiting at the far end of the field.")
def _(L):
    vantage_tower(L)
    vehicle(L, "coveredTruck", *at(50, 132))
    road(L, *at(40, 120), 30, length=120, width=6)
    squad(L, *at(-32, 58), 4, gap=3)
    squad(L, *at(-4, 80), 3, gap=3, cover="rocks")
    squad(L, *at(24, 102), 2, gap=3)
    squad(L, *at(46, 118), 2, gap=3)
    snowfield(L)


@level(14, "A mountain pass where enemies plan their mission: guards on the ridges, a camp, fuel drums.")
def _(L):
    vantage_tower(L)
    L.hill(*at(60, 200), 110, 50, plateau=0.1)
    r1 = hilltop(L, *at(-10, 78), radius=24, height=6, plateau=0.5, guards=2)
    r2 = hilltop(L, *at(30, 96), radius=26, height=8, plateau=0.5, guards=3)
    tents(L, *at(58, 80), n=2)
    camp = squad(L, *at(58, 72), 3, gap=3, cover="crates")
    truck, crew = vehicle(L, "truck", *at(84, 64), beside=2)
    r3 = hilltop(L, *at(108, 84), radius=22, height=5, plateau=0.5, guards=2)
    rock = squad(L, *at(14, 52), 1, cover="rocks")
    L.slots = r1 + r2 + camp + crew + r3 + rock
    snowfield(L, lo=-60, hi=150)


@level(15, "A prison camp behind razor wire: our friends held in the yard, guards on towers, roofs and gates.")
def _(L):
    vantage_tower(L)
    fence_ring(L, *at(-10, 82), 70, 44, razor=True)
    t1, p1 = watchtower(L, *at(-40, 70), height=8, guards=1)
    t2, p2 = watchtower(L, *at(18, 96), height=8, guards=1)
    barracks, roof = building(L, *at(-10, 98), w=20, d=8, height=6.6, floors=2, roof=2, gap=6)
    hostages(L, -8, 80, 4)
    yard = squad(L, *at(-18, 74), 3, gap=4)
    gate = squad(L, *at(-8, 58), 2, gap=3, cover="sandbags")
    huts = hut(L, *at(-52, 92), door=1)
    side = squad(L, *at(30, 64), 2, gap=3)
    L.slots = p1 + [yard[0]] + [yard[1]] + roof[:1] + p2 + [yard[2]] + roof[1:] + gate + huts + side
    snowfield(L)


@level(16, "Enemies creep into an air base to damage it: among the hangars, parked jets and fuel tanks.")
def _(L):
    vantage_tower(L)
    airfield(L, *at(-10, 118), yaw=95, hangars=2, jets=2)
    radar = L.prop("radar", *at(-44, 86), 0, (2.5, 5.0, 2.5))
    a = squad(L, *at(-44, 78), 2, gap=3)
    b = squad(L, *at(-28, 96), 3, gap=3)
    depot(L, *at(-6, 72), tanks=2, crates=2)
    c = squad(L, *at(-8, 64), 3, gap=3)
    d = squad(L, *at(12, 88), 3, gap=3)
    e = squad(L, *at(24, 110), 3, gap=3)
    L.chaser_starts = [at(-20, 60), at(8, 64)]
    snowfield(L)


@level(17, "A wide stretch of country to explore: a ridge, a frozen river and its bridge, cabins, a forest camp.")
def _(L):
    vantage_tower(L)
    r = hilltop(L, *at(-55, 80), radius=26, height=7, plateau=0.5, guards=3)
    river(L, 0, 118, 90, width=22)
    bx, bz = at(-10, 118)
    bridge(L, bx, bz, 0, span=50, height=3)
    deck = [L.enemy(bx, bz - 5, 3.0, patrol=(bx, bz - 1)), L.enemy(bx + 1, bz + 4, 3.0)]
    c1 = hut(L, *at(-24, 70), door=2)
    c2 = hut(L, *at(18, 76), door=2)
    grove(L, *at(44, 96), 8, radius=10)
    camp = squad(L, *at(40, 84), 3, gap=3)
    tower, post = watchtower(L, *at(62, 64), height=7, guards=2)
    rock = squad(L, *at(4, 54), 1, cover="rocks")
    L.slots = r + deck + c1 + c2 + camp[:1] + post + camp[1:] + rock
    snowfield(L)


@level(18, "Caught: enemies close in on the tower from every side, behind rocks and sandbags.")
def _(L):
    vantage_tower(L)
    bearings = [-52, -36, -20, -4, 12, 28, 44, 60, 76, 92, 104, 114]
    covers = ["rocks", "sandbags", None, "rocks", "sandbags", None, "crates", "rocks", None, "sandbags", "rocks", None]
    scattered(L, zip(bearings, [48, 56, 44, 62, 50, 58, 46, 64, 52, 60, 48, 56], covers))
    snowfield(L)


@level(19, "From a high tower: a fuel depot below, its guards by the tanks, on a container and on a tower.",
       eye=16.0)
def _(L):
    vantage_tower(L)
    depot(L, *at(-30, 86), tanks=3, crates=0)
    a = squad(L, *at(-34, 76), 2, gap=4)
    b = containers(L, *at(-8, 70), stack=2, top=2)
    depot(L, *at(22, 96), tanks=2, crates=2)
    c = squad(L, *at(20, 86), 3, gap=3)
    t, d = watchtower(L, *at(52, 76), height=8, guards=2)
    e = squad(L, *at(72, 60), 1, cover="crates")
    L.slots = a + b + c + d + e
    snowfield(L)


@level(20, "Tanks and vehicles spread across a wide snowfield, soldiers beside each of them.")
def _(L):
    vantage_tower(L)
    t1, a = vehicle(L, "tank", *at(-100, 70), beside=2)
    t2, b = vehicle(L, "tank", *at(-60, 90), riders=1, beside=1)
    tr, c = vehicle(L, "coveredTruck", *at(-20, 66), beside=2)
    jeep, d = vehicle(L, "jeep", *at(20, 84), riders=1)
    t3, e = vehicle(L, "tank", *at(50, 72), beside=1)
    L.slots = a + b[::-1] + c + d + e
    snowfield(L, lo=-170, hi=110)


@level(21, "A frozen lake with fishing huts, a boat stuck in the ice, and a camp among the pines.")
def _(L):
    vantage_tower(L)
    L.prop("water", 0.0, 112.0, 90, (40.0, 0.3, 160.0), variant="open")
    b1 = hut(L, *at(-30, 72), w=5, d=4, height=3, door=2)
    boat, crew = vehicle(L, "boat", *at(4, 100), y=0.08, riders=2)
    b2 = hut(L, *at(28, 86), w=5, d=4, height=3, door=2)
    grove(L, *at(60, 90), 8, radius=10)
    camp = squad(L, *at(56, 78), 3, gap=3)
    tents(L, *at(58, 86), n=1)
    rock = squad(L, *at(-6, 54), 2, gap=3, cover="rocks")
    L.slots = b1 + crew + b2 + camp + rock
    snowfield(L)


@level(22, "Four watch towers in a line ahead, soldiers standing on each.")
def _(L):
    vantage_tower(L)
    watchtower(L, *at(-24, 64), height=6, guards=3)
    watchtower(L, *at(-6, 90), height=7, guards=3)
    watchtower(L, *at(12, 74), height=8, guards=2)
    watchtower(L, *at(26, 102), height=10, guards=2)
    snowfield(L, lo=-90, hi=90)


@level(23, "Enemies on every side of the tower, even behind it: turn round to find them before they kill you.")
def _(L):
    vantage_tower(L)
    plan = [(-236, 58, "rocks"), (-210, 70, None), (-182, 52, "sandbags"), (-150, 64, None), (-118, 56, "rocks"),
            (-88, 72, None), (-60, 50, "crates"), (-32, 66, None), (-6, 54, "rocks"), (18, 70, None),
            (38, 58, "sandbags"), (54, 76, None)]
    scattered(L, plan)
    snowfield(L)


@level(24, "Enemies advance on a parked tank from the snowfield: stop them before they reach it.")
def _(L):
    vantage_tower(L)
    tx, tz = at(14, 58)
    vehicle(L, "tank", tx, tz)
    squad(L, *at(-30, 88), 3, gap=3)
    squad(L, *at(-8, 104), 3, gap=3, cover="rocks")
    squad(L, *at(22, 112), 3, gap=3)
    squad(L, *at(48, 90), 3, gap=3, cover="sandbags")
    snowfield(L)


@level(25, "Our friends held in a pen of containers and wire; guards on the containers, by the tents, at the gate.")
def _(L):
    vantage_tower(L)
    fence_ring(L, *at(-8, 80), 40, 30, razor=True)
    hostages(L, -8, 80, 4)
    a = containers(L, *at(-40, 72), stack=2, top=2)
    b = containers(L, *at(16, 98), stack=2, row=2, top=2)
    tents(L, *at(-24, 104), n=2)
    c = squad(L, *at(-24, 96), 3, gap=3)
    d = squad(L, *at(-6, 60), 2, gap=3, cover="sandbags")
    t, e = watchtower(L, *at(34, 70), height=8, guards=2)
    f = squad(L, *at(44, 92), 2, gap=3)
    L.slots = a + b + c + d + e + f
    snowfield(L)


@level(26, "A second air base under attack: helicopters on their pads, a hangar, enemies among them.")
def _(L):
    vantage_tower(L)
    airfield(L, *at(-20, 124), yaw=100, hangars=1, jets=1)
    helipad(L, *at(-40, 86), spinning=False)
    helipad(L, *at(8, 104), spinning=False)
    a = squad(L, *at(-44, 74), 3, gap=3)
    b = squad(L, *at(-20, 94), 3, gap=3)
    depot(L, *at(-4, 70), tanks=2, crates=1)
    c = squad(L, *at(-6, 62), 3, gap=3)
    d = squad(L, *at(14, 90), 3, gap=3)
    e = squad(L, *at(24, 70), 2, gap=3, cover="sandbags")
    L.slots = a + b + c + d + e
    L.chaser_starts = [at(-30, 58), at(12, 62)]
    snowfield(L)


@level(27, "A mountain village on the slopes: soldiers at the doors, on the terraces and on a tower.")
def _(L):
    vantage_tower(L)
    L.hill(*at(0, 150), 90, 26, plateau=0.15)
    t1 = hilltop(L, *at(-48, 82), radius=24, height=6, plateau=0.55, guards=3)
    a = hut(L, *at(-20, 70), door=2)
    t2 = hilltop(L, *at(8, 96), radius=22, height=5, plateau=0.55, guards=3)
    b = hut(L, *at(34, 78), door=2)
    tw, c = watchtower(L, *at(56, 66), height=8, guards=2)
    d = squad(L, *at(-2, 56), 3, gap=3, cover="rocks")
    L.slots = t1 + a + t2 + b + c + d
    snowfield(L)


@level(28, "Caught in the open: enemies close in from the left, the front and the right, behind their cover.")
def _(L):
    vantage_tower(L)
    plan = [(-46, 52, "rocks"), (-36, 66, None), (-26, 48, "sandbags"), (-14, 60, None), (-4, 74, "rocks"),
            (6, 50, None), (16, 64, "crates"), (26, 78, None), (36, 54, "rocks"), (46, 68, None),
            (56, 50, "sandbags"), (64, 62, None), (72, 76, "rocks"), (80, 54, None), (88, 66, "sandbags"),
            (94, 48, None), (-42, 80, None)]
    scattered(L, plan)
    snowfield(L)


@level(29, "From a tall tower over a military depot: guards by the fuel tanks, trucks, containers and a tank.",
       eye=16.0)
def _(L):
    vantage_tower(L)
    depot(L, *at(-50, 80), tanks=2, crates=1)
    a = squad(L, *at(-54, 70), 2, gap=3)
    b = containers(L, *at(-28, 92), stack=2, top=2)
    truck, c = vehicle(L, "coveredTruck", *at(-6, 70), beside=2)
    tank, d = vehicle(L, "tank", *at(18, 94), riders=1, beside=2)
    e = squad(L, *at(40, 72), 2, gap=3, cover="sandbags")
    t, f = watchtower(L, *at(62, 90), height=8, guards=2)
    L.slots = a + b + c + d + e + f
    snowfield(L)
