"""The city mode's forty levels: what each shows, and how it is laid out (see pieces.py).

The frame is the player's: x right, z ahead, metres; `at(b, d)` is the point at bearing b degrees
right of ahead, d metres out. The player shoots from a rooftop (or, where soldiers run for the
vantage point, from a steel tower).
"""
from kit import SIZES
from kit import polar as at
from pieces import (bridge, building, castle, cityscape, civilians, containers, fence_ring, flyer, helipad,
                    parking, patch, piece, plaza, police, police_car, river, road, row, squad, street,
                    table_entry, tents, town, vantage_roof, vantage_tower, vehicle, watchtower)

LEVELS = {}
level = lambda i, shows, eye=12.0: table_entry(LEVELS, i, shows, eye)  # noqa: E731


@level(0, "A hacker crouches at the wall of a building fixing a bomb chip to it, his lookout beside him, a passer-by on the pavement.")
def _(L):
    vantage_roof(L)
    town(L, z=70, skip=-12)
    L.traffic = [(-150.0, 40.0), (150.0, 40.0)]  # the traffic takes the street nearer the player
    bx, bz = at(-8, 88)
    b, _ = building(L, bx, bz, w=18, d=14, height=16.3, yaw=0.0, color=(0.78, 0.76, 0.7), name="Office")
    front = bz - 7
    hacker = L.enemy(bx - 3, front - 0.7, 0.0, seated=True, outfit="hacker", yaw=0.0)
    L.prop("chip", bx - 3, front - 0.1, 180.0, (0.3, 0.2, 0.1), y=1.1)
    guard = L.enemy(bx + 2, front - 3, 0.0, patrol=(bx + 4.5, front - 3))
    L.slots = [hacker, guard]
    # A passer-by strolling along the near pavement toward the player.
    x, z = at(6, 66)
    L.civilian(x, z, 0.0, walk=(x * 0.88, z * 0.88))


@level(1, "Two attackers outside an office tower planning to take it and the people in it; one runs for the doors once the other falls. A bomb lies at the steps.")
def _(L):
    vantage_roof(L)
    town(L, z=124)
    bx, bz = 22.0, 96.0
    building(L, bx, bz, w=22, d=16, height=25.9, yaw=0.0, color=(0.6, 0.66, 0.72))
    door = (bx, bz - 9.5, 0.0)
    a = L.enemy(bx - 8, bz - 14, 0.0, patrol=(bx - 5, bz - 14))
    b = L.enemy(bx + 9, bz - 18, 0.0, escape=door)
    L.slots = [a, b]
    L.bomb(bx - 10, bz - 10, 0.0)
    civilians(L, bx - 16, bz - 18, 2, walk=4)


@level(2, "In a back street an attacker corners a girl; a passer-by walks the far pavement, fuel drums stand by the attacker.")
def _(L):
    vantage_roof(L)
    town(L, z=104)
    road(L, -10, 70, 0.0, length=60, width=6)
    building(L, -24, 72, w=12, d=20, height=12.5, yaw=90.0)
    building(L, 6, 72, w=12, d=20, height=9.9, yaw=-90.0)
    atk = L.enemy(-10, 62, 0.0, yaw=0.0, patrol=(-10, 60))
    girl = L.civilian(-10, 70.5, 0.0, yaw=180.0, outfit="girl")
    L.barrel_spots = [(-12.4, 61.0, 0.0)]
    civilians(L, 14, 98, 1, walk=10)
    L.slots = [atk]


@level(3, "A terrorist on a rooftop watches a bus at its stop through a drone hovering over it.")
def _(L):
    vantage_roof(L)
    town(L, z=90)
    bus, _ = vehicle(L, "bus", -10, 92.5, yaw=-90.0)  # at the stop on the far side of the street
    b, roof = building(L, *at(-28, 64), w=14, d=12, height=9.9, roof=1)
    flyer(L, "drone", -12, 90, 7.0, route=[(-2, 92, 8.0), (-18, 93, 6.5)], speed=2.0)
    L.slots = roof
    civilians(L, -4, 97.5, 2, walk=6)


@level(4, "Police pinned behind their cars trade fire with terrorists across the street.")
def _(L):
    vantage_roof(L)
    town(L, z=104)
    police_car(L, *at(-18, 56), yaw=70.0)
    police_car(L, *at(6, 58), yaw=110.0)
    police(L, *at(-14, 52), 2, gap=4)
    vehicle(L, "truck", *at(4, 92), yaw=80.0)
    t = squad(L, *at(-10, 90), 1, cover="barrier")
    w = squad(L, *at(14, 96), 1, walk=5)
    L.slots = t + w


@level(5, "A prisoner truck stopped and under attack: prisoners in orange break away round it.")
def _(L):
    vantage_roof(L)
    town(L, z=100)
    truck, _ = vehicle(L, "coveredTruck", *at(-8, 76), yaw=80.0, color=(0.85, 0.85, 0.82))
    a = squad(L, *at(-20, 72), 2, gap=3, outfit="prisoner")
    b = squad(L, *at(2, 80), 2, gap=3, outfit="prisoner")
    L.slots = a + b


@level(6, "An armed man with a rocket launcher on a ridge takes aim at the old castle; tourists at its gate, fuel drums by him.")
def _(L):
    vantage_roof(L)
    castle(L, *at(-4, 150), w=44, d=32, height=10)
    L.hill(*at(8, 70), 24, 5, plateau=0.55)
    x, z = at(8, 64)
    y = L.ground(x, z)
    shooter = L.enemy(x, z, y, yaw=0.0, carry="launcher")
    mate = L.enemy(x - 4, z + 2, L.ground(x - 4, z + 2), yaw=0.0)
    civilians(L, *at(-6, 128), 2, walk=5)
    cityscape(L, near=200)


@level(7, "A hijacker stands by the car he means to flee in, its door open at the kerb.")
def _(L):
    vantage_roof(L)
    town(L, z=78)
    vehicle(L, "car", *at(-6, 84), yaw=90.0, color=(0.1, 0.1, 0.12))
    squad(L, *at(-8, 80), 1, walk=0.1)


@level(8, "A bomber walks the street planting bombs, his accomplice keeping watch; a passer-by on the pavement.")
def _(L):
    vantage_roof(L)
    town(L, z=80)
    a = L.enemy(-18, 74, 0.0, patrol=(4, 74))
    b = L.enemy(18, 70, 0.0, patrol=(24, 70))
    L.slots = [a, b]
    L.bomb(-12, 75.5, 0.0)
    L.bomb(-2, 75.5, 0.0)
    civilians(L, -24, 64, 1, walk=6)


@level(9, "Gangsters hold a building: two on its roof, two at its doors, people fleeing in front.")
def _(L):
    vantage_roof(L)
    town(L, z=110)
    b, out = building(L, *at(-6, 76), w=20, d=14, height=13.1, roof=2, door=2, gap=6)
    civilians(L, *at(10, 60), 2, walk=6)


@level(10, "Two sharpshooters rule the city from two rooftops.")
def _(L):
    vantage_roof(L)
    town(L, z=118)
    a, r1 = building(L, *at(-26, 72), w=14, d=12, height=16.3, roof=1)
    b, r2 = building(L, *at(24, 84), w=16, d=12, height=19.5, roof=1)
    L.slots = r1 + r2


@level(11, "A helicopter brings the mafia boss down onto a rooftop pad for a secret meeting; his bodyguard runs for the tower.", eye=8.0)
def _(L):
    vantage_tower(L)
    b, _ = building(L, *at(4, 82), w=20, d=18, height=12.1, color=(0.7, 0.7, 0.72))
    x, z = at(4, 82)
    patch(L, x, z, 10, 10, (0.3, 0.3, 0.32))
    heli, boss = flyer(L, "helicopter", x, z, 40.0, route=[(x, z, 12.15)], speed=2.2, loop="once",
                       riders=2, rider_kw={"outfit": "mafia"})
    L.slots = boss[1:]
    L.props[-1]["route"]["driver"] = None
    L.civilian(x + 5, z - 5, 12.1, outfit="suit")
    L.chaser_starts = [at(-10, 62)]
    cityscape(L, near=170)


@level(12, "Three captors guard hostages kneeling by a building; fuel drums stand away from the hostages.")
def _(L):
    vantage_roof(L)
    town(L, z=100)
    hx, hz = at(-4, 70)
    civilians(L, hx, hz, 3, seated=True, gap=1.6)
    a = L.enemy(hx - 8, hz - 2, 0.0)
    b = L.enemy(hx + 6, hz - 1, 0.0, patrol=(hx + 9, hz - 1))
    c = L.enemy(hx + 2, hz + 5, 0.0)
    L.barrel_spots = [(hx - 10.4, hz - 2.5, 0.0)]


@level(13, "Mothers and children held captive in a fenced yard; a guard walks it, and two captors run for their van once he falls.")
def _(L):
    vantage_roof(L)
    town(L, z=110)
    fence_ring(L, *at(-6, 74), 30, 22)
    civilians(L, *at(-6, 78), 3, seated=True, gap=1.8)
    g = squad(L, *at(-8, 68), 1, walk=6)
    van, _ = vehicle(L, "coveredTruck", *at(14, 96), yaw=90.0, color=(0.8, 0.8, 0.8))
    vx, vz = at(14, 96)
    r1 = L.enemy(*at(-14, 82), 0.0, escape=(vx - 5, vz - 1, 0.0))
    r2 = L.enemy(*at(2, 84), 0.0, escape=(vx + 5, vz - 1, 0.0))
    L.slots = g + [r1, r2]


@level(14, "A gangster carries the money to his getaway car, the driver waiting at the wheel, a lookout on the corner.")
def _(L):
    vantage_roof(L)
    town(L, z=96)
    car, driver = vehicle(L, "car", *at(-30, 84), yaw=90.0, riders=1, color=(0.1, 0.1, 0.12))
    x, z = at(-30, 84)
    g = L.enemy(x + 12, z - 3, 0.0, patrol=(x + 3, z - 3), carry="money")
    look = squad(L, *at(-48, 70), 1)
    L.slots = [g] + driver + look


@level(15, "Captives sit by a warehouse under a hijacker's gun; his partner makes for the van once he falls. A bomb by the wall.")
def _(L):
    vantage_roof(L)
    town(L, z=112)
    b, _ = building(L, *at(0, 88), w=26, d=16, height=9.9, color=(0.55, 0.52, 0.5))
    cx, cz = at(-6, 74)
    civilians(L, cx, cz, 2, seated=True, gap=1.8)
    g = L.enemy(cx + 5, cz - 2, 0.0)
    vehicle(L, "coveredTruck", *at(20, 70), yaw=90.0, color=(0.3, 0.3, 0.35))
    vx, vz = at(20, 70)
    r = L.enemy(cx + 12, cz + 3, 0.0, escape=(vx - 5, vz - 1, 0.0))
    L.slots = [g, r]
    L.bomb(cx - 6, cz + 6, 0.0)


@level(16, "A suspect drone flies over an army base camp; its pilot steers it from behind a truck. Soldiers of the camp walk between the tents.")
def _(L):
    vantage_roof(L)
    town(L, z=124)
    fence_ring(L, *at(0, 80), 60, 36)
    tents(L, *at(-10, 88), n=3)
    vehicle(L, "truck", *at(16, 74), yaw=90.0)
    pilot = squad(L, *at(20, 70), 1, walk=0.1)
    dx, dz = at(-4, 78)
    drone = L.enemy(dx, dz, 14.0, form="drone", patrol=(dx + 14, dz + 4))
    L.slots = pilot + [drone]
    civilians(L, *at(-16, 74), 2, walk=5, outfit="army")
    L.bomb(*at(-2, 90), 0.0)


@level(17, "Three suspects on a rooftop; once one falls the others make for the stair door to escape.")
def _(L):
    vantage_roof(L)
    town(L, z=120)
    bx, bz = at(-4, 70)
    b, roof = building(L, bx, bz, w=22, d=16, height=12.1, yaw=0.0, roof=3, gap=6)
    # In front of the stair house's door, at the back right of the roof.
    door = (bx + 8.05, bz + 2.6, 12.1)
    roof[1].escape = door
    roof[2].escape = door
    L.bomb(bx - 6, bz - 4, 12.1)


@level(18, "An assassin glides in over the city on a hang glider, coming down toward a park where fuel drums stand.")
def _(L):
    vantage_roof(L)
    town(L, z=126)
    plaza(L, 8, 72, 40, 30)
    gx, gz = 8, 72
    g, pilot = flyer(L, "glider", -40, 118, 44.0, route=[(-10, 92, 20.0), (gx, gz, 0.0)], speed=3.0, loop="once",
                     riders=1)
    L.barrel_spots = [(gx + 2.4, gz + 1, 0.0)]
    civilians(L, -10, 64, 1, walk=6)


@level(19, "A black car drives down the street toward a garage; an oil drum stands by the garage door.")
def _(L):
    vantage_roof(L)
    street(L, 80)
    xs = [(x, 16.0) for x in range(-150, 151, 19) if abs(x - 10) > 12]
    row(L, 88, xs)
    L.prop("building", 10, 95, 0.0, (16, 6.7, 14), floors=2, variant="garage", color=[0.5, 0.5, 0.52])
    L.traffic = [(-150.0, 40.0), (150.0, 40.0)]  # the black car has this street to itself
    # It drives in from the right, its driver's side toward the player, and turns in at the garage.
    car, driver = vehicle(L, "car", 42, 77, yaw=-90.0, riders=1, route=[(16, 77), (10, 84)], speed=4.0,
                          loop="once", color=(0.05, 0.05, 0.06))
    L.barrel_spots = [(12.6, 85.5, 0.0)]
    cityscape(L, near=190)


@level(20, "A sharpshooter paces a rooftop picking his target in the street below; a woman walks there unaware.")
def _(L):
    vantage_roof(L)
    town(L, z=110)
    b, roof = building(L, *at(-6, 74), w=18, d=12, height=15.1, roof=1)
    civilians(L, *at(14, 96), 1, walk=10, outfit="girl")
    L.bomb(*at(18, 60), 0.0)


@level(21, "A terrorist wheels a bomb in a cart toward the shopping mall; his partner waits by the parked cars. Two men run for the tower.", eye=8.0)
def _(L):
    vantage_tower(L)
    L.prop("building", -30, 118, 0.0, (70, 10.3, 30), floors=2, color=[0.82, 0.8, 0.76], name="Mall")
    parking(L, -30, 88, 60, 26, yaw=0.0, cars=6)
    tx, tz = at(-22, 78)
    t = L.enemy(tx, tz, 0.0)
    L.prop("crates", tx + 1.2, tz + 0.4, 0.0, (1.0, 0.9, 0.8))
    L.bomb(tx + 1.2, tz + 0.4, 0.9)
    p = L.enemy(*at(-40, 70), 0.0, seated=True)
    L.slots = [t, p]
    civilians(L, *at(-50, 96), 1, walk=8)
    L.chaser_starts = [at(-8, 60), at(4, 66)]
    cityscape(L, near=180)


@level(22, "An illegal building site: a crane swings a container over the workers; two foremen patrol and a gas tank stands among them.")
def _(L):
    vantage_roof(L)
    town(L, z=120)
    fence_ring(L, *at(0, 80), 56, 34)
    L.prop("towerCrane", *at(10, 92), 0.0, (2, 30, 30))
    L.prop("scaffold", *at(-14, 92), 0.0, (16, 10, 4))
    containers(L, *at(18, 74), stack=1)
    a = L.enemy(*at(-8, 72), 0.0, patrol=at(-2, 74))
    b = L.enemy(*at(6, 70), 0.0, patrol=at(12, 72))
    L.slots = [a, b]
    L.barrel_spots = [(*at(0, 72), 0.0)]
    civilians(L, *at(-16, 84), 2, walk=5, outfit="worker")
    L.bomb(*at(22, 90), 0.0)


@level(23, "A man holding a weapon runs back and forth across a busy square among its people; his partner crouches by a kiosk.")
def _(L):
    vantage_roof(L)
    town(L, z=110)
    plaza(L, *at(-24, 74), 50, 36)
    ax, az = at(-36, 70)
    bx, bz = at(-12, 78)
    a = L.enemy(ax, az, 0.0, carry="launcher", route={"points": [(bx, bz, 0.0)], "speed": 3.4, "loop": "pingpong"})
    b = L.enemy(*at(-46, 64), 0.0)
    L.slots = [a, b]
    civilians(L, *at(-16, 82), 1, walk=6)


@level(24, "Armed men guard a truck, a crate of grenades among them: one shot at it takes them all. One carries a bomb.")
def _(L):
    vantage_roof(L)
    town(L, z=112)
    tx, tz = at(2, 80)
    vehicle(L, "coveredTruck", tx, tz + 4, yaw=90.0)
    a = L.enemy(tx - 3, tz, 0.0, seated=False)
    b = L.enemy(tx - 1, tz - 2, 0.0, patrol=(tx + 1.5, tz - 2))
    c = L.enemy(tx + 2.5, tz, 0.0)
    d = L.enemy(tx + 3.5, tz + 1, 0.0)
    L.slots = [a, b, c, d]
    L.prop("crates", tx, tz + 1, 0.0, (1.2, 1.2, 1.2))
    L.barrel_spots = [(tx + 0.5, tz + 0.5, 0.0)]


@level(25, "A missile streaks in over the city: shoot it out of the air before it gets there.")
def _(L):
    vantage_roof(L)
    town(L, z=120)
    m = L.enemy(-110, 130, 50.0, form="missile",
                route={"points": [(-60, 110, 42.0), (30, 90, 30.0), (140, 120, 40.0), (40, 170, 55.0)],
                       "speed": 9.0, "loop": "loop"})
    L.bomb(*at(8, 70), 0.0)


@level(26, "Robbers come out of the bank with the money, their getaway van at the kerb.")
def _(L):
    vantage_roof(L)
    street(L, 72)
    xs = [(x, 16.0) for x in range(-150, 151, 19) if abs(x + 4) > 16]
    row(L, 80, xs)
    L.prop("building", -4, 88, 0.0, (26, 13.1, 16), floors=3, color=[0.86, 0.83, 0.74], name="Bank")
    vehicle(L, "coveredTruck", 14, 74.5, yaw=-90.0, color=(0.2, 0.2, 0.24))
    squad(L, -6, 77, 3, gap=3.5, carry="money")
    cityscape(L, near=190)


@level(27, "Two criminals trying to get onto a building: one climbs the scaffolding, one already on its boards.")
def _(L):
    vantage_roof(L)
    town(L, z=120)
    bx, bz = at(-6, 84)
    building(L, bx, bz, w=20, d=14, height=16.3, yaw=0.0)
    L.prop("scaffold", bx, bz - 9, 0.0, (18, 12, 3))
    climber = L.enemy(bx - 4, bz - 9.6, 0.0, patrol=(bx - 4, bz - 9.6), patrol_y=12.0)
    top = L.enemy(bx + 4, bz - 9.6, 6.0)
    L.slots = [climber, top]
    civilians(L, *at(10, 66), 2, walk=6)


@level(28, "A killer creeps up on a girl in the park from behind a parked car; his partner keeps watch.")
def _(L):
    vantage_roof(L)
    town(L, z=118)
    plaza(L, *at(0, 76), 40, 30)
    gx, gz = at(-4, 82)
    L.civilian(gx, gz, 0.0, outfit="girl", walk=(gx + 4, gz))
    vehicle(L, "car", gx + 14, gz - 6, yaw=30.0)
    k = L.enemy(gx + 12, gz - 9, 0.0)
    w = L.enemy(gx - 18, gz - 8, 0.0, seated=True)
    L.slots = [w, k]


@level(29, "Paragliders sail in over the city to plan an attack; their contact waits on the ground.")
def _(L):
    vantage_roof(L)
    town(L, z=130)
    p1 = L.enemy(-30, 110, 38.0, carry="paraglider", patrol=(10, 80, ), patrol_y=14.0)
    p2 = L.enemy(30, 120, 42.0, carry="paraglider", patrol=(4, 88), patrol_y=16.0)
    c = squad(L, *at(6, 68), 1)
    L.slots = [p1, p2] + c
    civilians(L, *at(-12, 62), 1, walk=6)
    L.bomb(*at(-4, 70), 0.0)


@level(30, "Agents in suits meet in a car park; once one falls the others run for their cars.")
def _(L):
    vantage_roof(L)
    town(L, z=118)
    parking(L, *at(-6, 80), 50, 26, yaw=0.0, cars=4)
    cx, cz = at(-6, 80)
    a = L.enemy(cx - 2, cz - 2, 0.0, outfit="suit", patrol=(cx + 1, cz - 2))
    b = L.enemy(cx + 2, cz, 0.0, outfit="suit", escape=(cx + 18, cz - 9, 0.0))
    c = L.enemy(cx - 4, cz + 1, 0.0, outfit="suit", escape=(cx - 18, cz - 9, 0.0))
    d = L.enemy(cx + 1, cz + 3, 0.0, outfit="suit", escape=(cx - 2, cz + 12, 0.0))
    L.slots = [a, b, c, d]


@level(31, "A criminal walks out to a helicopter waiting on a rooftop pad to escape the town; two men run for the tower.", eye=8.0)
def _(L):
    vantage_tower(L)
    bx, bz = at(2, 86)
    building(L, bx, bz, w=22, d=20, height=15.1, color=(0.7, 0.7, 0.72))
    patch(L, bx, bz + 2, 10, 10, (0.3, 0.3, 0.32))
    L.prop("helicopter", bx, bz + 3, 90.0, SIZES["helicopter"], y=15.1, name="Helicopter1")
    c = L.enemy(bx - 7, bz - 6, 15.1, patrol=(bx - 2, bz - 1))
    L.slots = [c]
    L.bomb(bx + 6, bz - 7, 15.1)
    L.chaser_starts = [at(-12, 60), at(10, 64)]
    cityscape(L, near=170)


@level(32, "Robbers slide down a zip line from a rooftop to the airport's control tower; one waits his turn on the roof.")
def _(L):
    vantage_roof(L)
    patch(L, 0, 110, 200, 60, (0.3, 0.3, 0.32))
    tx, tz = at(14, 96)
    L.prop("controlTower", tx, tz, 0.0, (6, 26, 6))
    bx, bz = at(-22, 70)
    building(L, bx, bz, w=16, d=14, height=16.3, yaw=0.0)
    top = (bx + 3, bz - 3, 16.3 + 2.5)
    end = (tx - 4.5, tz, 26.3 + 1.3)
    L.prop("zipline", top[0], top[1], 0.0, (0.1, 0.1, 0.1), y=top[2], points=[top, end])
    # A hanging man: his feet two metres under the cable, along it and back.
    a = (top[0] + (end[0] - top[0]) * 0.15, top[1] + (end[1] - top[1]) * 0.15, top[2] + (end[2] - top[2]) * 0.15 - 2.1)
    b = (top[0] + (end[0] - top[0]) * 0.85, top[1] + (end[1] - top[1]) * 0.85, top[2] + (end[2] - top[2]) * 0.85 - 2.1)
    r1 = L.enemy(a[0], a[1], a[2], patrol=(b[0], b[1]), patrol_y=b[2])
    r2 = L.enemy(bx + 1, bz - 4, 16.3, seated=True)
    L.slots = [r1, r2]
    L.bomb(bx - 4, bz - 3, 16.3)
    cityscape(L, near=190)


@level(33, "At dusk the boss escapes down the river on a speedboat with his driver; a gunman covers them from the quay, people on the promenade.")
def _(L):
    vantage_roof(L)
    river(L, 0, 70, 90.0, width=30, length=400)
    boat, crew = vehicle(L, "boat", -60, 70, yaw=90.0, y=0.08, riders=2, route=[(60, 70)], speed=3.5)
    crew[1].seated = True
    crew[1].outfit = "mafia"  # the boss, in the back
    g = L.enemy(*at(-24, 52), 0.0, patrol=at(-14, 52))
    L.slots = [g] + crew
    civilians(L, *at(16, 52), 2, walk=8)
    row(L, 110, [(x, 16.0) for x in range(-150, 151, 19)])
    cityscape(L, near=190)


@level(34, "A police officer walks his rounds past his car; a gunman waits on a rooftop, fuel drums beside him.")
def _(L):
    vantage_roof(L)
    town(L, z=104)
    police_car(L, *at(-10, 66), yaw=90.0)
    police(L, *at(-4, 64), 1, walk=8)
    b, roof = building(L, *at(14, 82), w=16, d=12, height=9.9, roof=1)
    L.bomb(*at(-20, 78), 0.0)


@level(35, "A square with people about their day: one man among them carries a red briefcase, another sits on a bench.")
def _(L):
    vantage_roof(L)
    town(L, z=112)
    plaza(L, *at(-4, 80), 50, 34)
    s = L.enemy(*at(-18, 86), 0.0, seated=True)
    r = L.enemy(*at(4, 78), 0.0, carry="redBriefcase", patrol=at(8, 80))
    L.slots = [s, r]
    civilians(L, *at(-8, 72), 2, walk=6, carry="briefcase")


@level(36, "A prisoner in orange slips along the prison wall toward two police officers.")
def _(L):
    vantage_roof(L)
    town(L, z=120)
    L.prop("wall", *at(-6, 86), 0.0, (60, 4, 0.5), variant="razor")
    p = L.enemy(*at(-20, 80), 0.0, outfit="prisoner", patrol=at(-6, 80))
    L.slots = [p]
    police(L, *at(12, 76), 2, walk=3, gap=3)


@level(37, "Sharpshooters hold a rooftop across the street; one of them sits on a bomb.")
def _(L):
    vantage_roof(L)
    town(L, z=118)
    b, roof = building(L, *at(-4, 76), w=26, d=14, height=13.1, roof=4, gap=5)
    civilians(L, *at(22, 96), 1, walk=6)


@level(38, "A boy with a bag waits at a bus stop among the people: he is the threat.")
def _(L):
    vantage_roof(L)
    town(L, z=90)
    vehicle(L, "bus", *at(18, 86), yaw=90.0)
    squad(L, *at(-6, 82), 1, carry="bag")
    civilians(L, *at(4, 82), 3, walk=3)


@level(39, "At dusk prisoners break out of a desert prison: at the breach in its wall, in the yard and by the towers; guards on the walls.")
def _(L):
    vantage_roof(L, color=(0.8, 0.7, 0.55))
    patch(L, 0, 100, 320, 160, (0.78, 0.66, 0.46))
    px, pz = at(-2, 96)
    for dx, dz, yaw, length in ((0, 22, 0, 70), (-35, 0, 90, 44), (35, 0, 90, 44), (-22, -22, 0, 26), (22, -22, 0, 26)):
        L.prop("wall", px + dx, pz + dz, yaw, (length, 5, 0.6), variant="razor", color=[0.8, 0.72, 0.58])
    watchtower(L, px - 35, pz - 22, height=8)
    watchtower(L, px + 35, pz - 22, height=8)
    a = squad(L, px - 6, pz - 26, 2, gap=3, outfit="prisoner")
    # Seen through the breach in the front wall.
    b = squad(L, px + 3, pz - 6, 2, gap=3, outfit="prisoner")
    c = squad(L, px - 4, pz + 8, 2, gap=3, outfit="prisoner")
    L.slots = a + b + c
    civilians(L, px + 20, pz - 30, 2, walk=4, outfit="police")
