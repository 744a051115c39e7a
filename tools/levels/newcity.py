"""The new city mode's twenty levels: what each shows, and how it is laid out (see pieces.py).

The frame is the player's: x right, z ahead, metres; `at(b, d)` is the point at bearing b degrees
right of ahead, d metres out. The player shoots from a rooftop (or, where soldiers run for the
vantage point, from a steel tower). Every level here runs against the clock.
"""
from kit import SIZES
from kit import polar as at
from pieces import (building, civilians, containers, fence_ring, flyer, helipad, parking, patch, piece, plaza, road,
                    police, police_car, row, squad, street, table_entry, town, vantage_roof, vantage_tower,
                    vehicle, cityscape)

LEVELS = {}
level = lambda i, shows, eye=12.0: table_entry(LEVELS, i, shows, eye)  # noqa: E731


@level(0, "A gangster waits on the steps near a building across the street.")
def _(L):
    vantage_roof(L)
    bx, bz = at(-8, 92)
    town(L, near=190, z=70, skip=bx)
    building(L, bx, bz, w=20, d=14, height=16.3, yaw=0.0, color=(0.74, 0.7, 0.62))
    L.enemy(bx + 3, bz - 8.2, 0.0, yaw=0.0, outfit="suit")
    plaza(L, bx, bz - 10, 24, 4)


@level(1, "Attackers close a deal over a car in a car park; once one falls the other two run for their cars.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=120)
    parking(L, *at(-4, 78), 46, 26, yaw=0.0, cars=4)
    cx, cz = at(-4, 78)
    vehicle(L, "car", cx, cz, yaw=90.0, color=(0.1, 0.1, 0.12))
    a = L.enemy(cx - 1, cz - 2.5, 0.0, seated=True, carry="briefcase")
    b = L.enemy(cx + 3, cz - 3, 0.0, escape=(cx + 19, cz - 10, 0.0))
    c = L.enemy(cx - 4, cz - 3.5, 0.0, escape=(cx - 19, cz - 10, 0.0))
    L.slots = [a, b, c]


@level(2, "In a busy square the man with the backpack walks among the passers-by.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=116)
    plaza(L, *at(6, 80), 50, 34)
    squad(L, *at(6, 82), 1, carry="backpack")
    civilians(L, *at(-6, 74), 2, walk=6, carry="bag")


@level(3, "Two men talk at a street corner; the one in the cowboy hat is the target.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=96)
    a = L.enemy(*at(-10, 84), 0.0, carry="hat")
    b = L.enemy(*at(-6, 86), 0.0, outfit="robber")
    L.slots = [a, b]


@level(4, "Police behind their cars fight the terrorists holding the street.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=108)
    police_car(L, *at(-16, 58), yaw=60.0)
    police_car(L, *at(10, 60), yaw=120.0)
    police(L, *at(-12, 55), 2, gap=4)
    vehicle(L, "truck", *at(2, 94), yaw=80.0)
    squad(L, *at(-12, 92), 2, gap=4, cover="barrier")
    squad(L, *at(14, 96), 1, walk=5)


@level(5, "Gangsters with backpacks, disguised as passers-by, shoot it out with the police; a bomb in the road.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=110)
    police_car(L, *at(-20, 60), yaw=60.0)
    police(L, *at(-18, 56), 2, gap=4)
    squad(L, *at(0, 86), 3, gap=4, carry="backpack", outfit="robber")
    L.bomb(*at(12, 76), 0.0)


@level(6, "The man with the briefcase crosses a plaza; a gunman runs for the tower.", eye=8.0)
def _(L):
    vantage_tower(L)
    plaza(L, *at(-4, 84), 50, 34)
    squad(L, *at(-6, 86), 1, carry="briefcase", outfit="suit")
    L.chaser_starts = [at(4, 62)]
    cityscape(L, near=170)


@level(7, "A corrupt president climbs away in his helicopter from a rooftop pad; his bodyguard stands on the pad by fuel drums. A bomb on the roof.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=130)
    bx, bz = at(6, 84)
    building(L, bx, bz, w=24, d=22, height=15.1, yaw=0.0, color=(0.82, 0.8, 0.76))
    patch(L, bx, bz + 2, 12, 12, (0.3, 0.3, 0.32))
    # Up off the pad, away across the roofs, then a last turn that leaves it hovering side-on to the
    # vantage point with the president's door towards it: he is never out of a shot for good.
    heli, rider = flyer(L, "helicopter", bx, bz + 3, 15.1,
                        route=[(bx, bz + 3, 30.0), (bx + 40, bz + 30, 42.0), (bx + 38.6, bz + 39.9, 42.0)],
                        speed=1.6, loop="once", riders=2, yaw=-90.0)
    L.slots = rider[1:]
    L.props[-1]["route"]["driver"] = None
    president = L.slots[0]
    president.outfit = "suit"
    guard = L.enemy(bx - 7, bz - 7, 15.1, outfit="suit")
    L.barrel_spots = [(bx - 9.4, bz - 7, 15.1)]
    L.bomb(bx + 7, bz - 8, 15.1)


@level(8, "Two drug suppliers sit by their van in a car park waiting for the buyer; people pass by. A bomb in the van's boot.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=120)
    parking(L, *at(0, 80), 46, 26, yaw=0.0, cars=3)
    vx, vz = at(0, 80)
    vehicle(L, "coveredTruck", vx + 6, vz + 2, yaw=90.0, color=(0.8, 0.8, 0.8))
    a = L.enemy(vx - 2, vz - 2, 0.0, seated=True)
    b = L.enemy(vx + 1, vz - 3, 0.0, seated=True)
    c = L.enemy(vx - 6, vz - 4, 0.0, carry="bag")
    L.slots = [a, b, c]
    L.bomb(vx + 11, vz + 2, 0.0)
    civilians(L, *at(-20, 66), 2, walk=6)


@level(9, "Police officers deal with gangsters in front of a shop; help them out.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=94)
    police_car(L, *at(-18, 62), yaw=70.0)
    police(L, *at(-14, 60), 2, gap=4)
    squad(L, *at(-2, 84), 2, gap=6)
    squad(L, *at(16, 82), 2, gap=5)


@level(10, "Criminals drive a red jeep along the street; two more walk to meet it. A bomb by the road.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=112)
    road(L, 0, 78, 90.0, length=200, width=8)
    jeep, crew = vehicle(L, "jeep", 40, 76, yaw=-90.0, riders=1, route=[(-40, 76)], speed=3.5,
                         color=(0.75, 0.08, 0.06))
    a = L.enemy(*at(-20, 70), 0.0, patrol=at(-10, 70))
    b = L.enemy(*at(14, 70), 0.0, patrol=at(24, 70))
    L.slots = [a] + crew + [b]
    L.bomb(*at(0, 64), 0.0)


@level(11, "The mafia boss in a white suit stands among his people outside his club: hit him alone.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=100)
    bx, bz = at(4, 82)
    building(L, bx, bz + 6, w=16, d=10, height=9.9, yaw=0.0, color=(0.35, 0.3, 0.4))
    L.enemy(bx, bz - 1, 0.0, outfit="mafia")
    civilians(L, bx - 4, bz - 2, 2, walk=0, outfit="suit", gap=7)


@level(12, "Bank robbers ride away on motorbikes down the street; their lookout walks the pavement. Fuel drums by the bank.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=114)
    road(L, 0, 80, 90.0, length=220, width=8)
    robbers = {"outfit": "robber", "carry": "money"}
    b1, r1 = vehicle(L, "bike", 26, 79, yaw=-90.0, riders=2, route=[(-40, 79)], speed=4.0, rider_kw=robbers)
    b2, r2 = vehicle(L, "bike", -38, 81, yaw=90.0, riders=1, route=[(26, 81)], speed=4.5, rider_kw=robbers)
    look = L.enemy(*at(-14, 68), 0.0, patrol=at(-6, 68), outfit="robber")
    L.slots = r1 + r2 + [look]
    lx, lz = at(-14, 68)
    L.barrel_spots = [(lx - 2.5, lz, 0.0)]


@level(13, "Kidnappers hold hostages in a fenced lot; once one falls the other two run for the gate.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=120)
    fx, fz = at(30, 78)
    fence_ring(L, fx, fz, 30, 22)
    civilians(L, fx, fz + 2, 3, seated=True, gap=1.8)
    a = L.enemy(fx - 6, fz - 3, 0.0)
    gate = at(30, 60)
    b = L.enemy(fx + 6, fz - 4, 0.0, escape=(gate[0] + 16, gate[1] - 4, 0.0))
    c = L.enemy(fx + 2, fz + 6, 0.0, escape=(gate[0] - 16, gate[1] + 2, 0.0))
    L.slots = [a, b, c]


@level(14, "Robbers run down the street to escape; one crouches behind a parked car.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=100)
    vehicle(L, "car", *at(-50, 62), yaw=20.0)
    a = L.enemy(*at(-44, 60), 0.0, seated=True, outfit="robber")
    b = L.enemy(*at(-30, 84), 0.0, patrol=at(-62, 90), outfit="robber", carry="money")
    L.slots = [a, b]
    civilians(L, *at(-10, 70), 2, walk=6)


@level(15, "Kidnappers push their way through a crowd; the public all round them must not be hurt.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=118)
    plaza(L, *at(0, 80), 50, 34)
    a = L.enemy(*at(-4, 82), 0.0, patrol=at(4, 82))
    b = L.enemy(*at(-10, 86), 0.0, escape=(*at(-24, 104), 0.0))
    c = L.enemy(*at(8, 88), 0.0, escape=(*at(20, 106), 0.0))
    L.slots = [a, b, c]
    civilians(L, *at(2, 70), 3, walk=5)


@level(16, "A hired sniper on a rooftop takes aim at the mayor speaking on a stage below; two gunmen run for the tower.", eye=8.0)
def _(L):
    vantage_tower(L)
    b, roof = building(L, *at(-14, 88), w=16, d=12, height=16.3, roof=1)
    mate = L.enemy(*at(-4, 92), 0.0)
    sx, sz = at(10, 72)
    L.prop("crates", sx, sz, 0.0, (6, 1.2, 3.6))
    L.civilian(sx, sz, 1.2, outfit="suit")
    L.civilian(sx - 5, sz - 4, 0.0, walk=(sx - 9, sz - 4))
    L.bomb(sx + 4, sz - 3, 0.0)
    L.chaser_starts = [at(-6, 62), at(6, 64)]
    cityscape(L, near=170)


@level(17, "Gangsters steal files from a government building: one on the steps, the others make for their van once he falls. Fuel drums by the steps.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=130)
    bx, bz = at(-4, 92)
    building(L, bx, bz, w=30, d=16, height=16.3, yaw=0.0, color=(0.85, 0.84, 0.8))
    vehicle(L, "coveredTruck", bx + 24, bz - 14, yaw=0.0, color=(0.2, 0.2, 0.24))
    van = (bx + 21, bz - 18, 0.0)
    a = L.enemy(bx - 8, bz - 10, 0.0, seated=True)
    b = L.enemy(bx - 2, bz - 11, 0.0, seated=True, escape=van)
    c = L.enemy(bx + 4, bz - 12, 0.0, escape=(van[0] + 1, van[1] + 5, 0.0))
    d = L.enemy(bx + 9, bz - 10, 0.0, seated=True, escape=(van[0] - 1, van[1] + 9, 0.0))
    L.slots = [a, b, c, d]
    L.barrel_spots = [(bx - 10.4, bz - 10, 0.0)]
    civilians(L, *at(-30, 70), 1, walk=6)


@level(18, "A terrorist kneels planting a bomb by a wall while his partner keeps watch.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=100)
    bx, bz = at(-6, 80)
    L.prop("wall", bx, bz + 1.2, 0.0, (14, 3, 0.5))
    a = L.enemy(bx, bz, 0.0, seated=True)
    L.bomb(bx + 1.2, bz + 0.4, 0.0)
    b = L.enemy(bx + 8, bz - 4, 0.0, patrol=(bx + 12, bz - 4))
    L.slots = [a, b]


@level(19, "A criminal drives a red car down the street past a barrel: hit the barrel as he goes by.")
def _(L):
    vantage_roof(L)
    town(L, near=190, z=110)
    road(L, 0, 78, 90.0, length=200, width=8)
    car, crew = vehicle(L, "car", 12, 77, yaw=-90.0, riders=2, route=[(-24, 77)], speed=3.0,
                        color=(0.8, 0.08, 0.06))
    L.barrel_spots = [(-6, 74.5, 0.0)]
