"""The snow mode's thirty levels: what each shows, and how it is laid out (see pieces.py).

The frame is the player's: x right, z ahead, metres; bearings in degrees right of ahead.
"""
from pieces import (building, civilians, containers, face, flyer, forest, grove, hilltop, mountains, piece, polar,
                    river, bridge, road, squad, table_entry, vantage_tower, vehicle, watchtower)

LEVELS = {}
level = lambda i, shows, eye=8.0: table_entry(LEVELS, i, shows, eye)  # noqa: E731


def snowfield(L, trees=26, ranges=(-120, 120)):
    """The snowy country round every level: pines in the distance and mountains on the horizon."""
    forest(L, trees)
    mountains(L, *ranges)


@level(0, "Two soldiers patrol beside a tank and one stands by an army truck, out on the snow.")
def _(L):
    vantage_tower(L)
    x, z = polar(-12, 62)
    tank, crew = vehicle(L, "tank", x, z, beside=2, beside_kw={})
    x, z = polar(14, 80)
    truck, guard = vehicle(L, "coveredTruck", x, z, beside=1)
    # In the level's order: a walker by the tank, the truck's guard, the tank's other walker.
    L.slots = [crew[0], guard[0], crew[1]]
    snowfield(L)
