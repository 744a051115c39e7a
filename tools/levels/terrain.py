"""The terrain's height, exactly as the scenery kit's height field draws it (see
src/platform/scenery/Terrain.cpp): hills fall smoothly from a flat top to 0 at their radius, the
higher hill wins, grid points at the flat ground's level lie a little under it, and the surface is
flat on two triangles per cell split along the cell's rising diagonal."""
import math

UNDER_GROUND = 0.05


def smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def hill_height(hills, x, z):
    best = 0.0
    for h in hills:
        d = math.hypot(x - h["x"], z - h["z"])
        if d >= h["radius"]:
            continue
        top = min(max(h.get("plateau", 0.0), 0.0), 0.98) * h["radius"]
        best = max(best, h["height"] * (1 - smooth((d - top) / (h["radius"] - top))))
    return best


def point_height(hills, x, z):
    h = hill_height(hills, x, z)
    return -UNDER_GROUND if h < 0.02 else h


def surface_height(patch, x, z):
    n = max(1, patch["cells"])
    step = patch["size"] / n
    x0, z0 = patch["x"] - patch["size"] / 2, patch["z"] - patch["size"] / 2
    u, v = (x - x0) / step, (z - z0) / step
    if u < 0 or v < 0 or u > n or v > n:
        return 0.0
    i, j = min(n - 1, int(u)), min(n - 1, int(v))
    fu, fv = u - i, v - j
    hills = patch["hills"]

    def h(di, dj):
        return point_height(hills, x0 + step * (i + di), z0 + step * (j + dj))

    if fu >= fv:
        s = h(0, 0) + fu * (h(1, 0) - h(0, 0)) + fv * (h(1, 1) - h(1, 0))
    else:
        s = h(0, 0) + fv * (h(0, 1) - h(0, 0)) + fu * (h(1, 1) - h(0, 1))
    return max(0.0, s)
