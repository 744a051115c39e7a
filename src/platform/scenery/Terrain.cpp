/*
 * Samples a list of hills on a square grid, then makes a drawn mesh and a collision mesh from the
 * same points. surfaceHeight builds no grid: it recomputes the corners of one cell and blends them
 * across the same triangle split. Both paths take their heights from pointHeight, but each has its
 * own copy of the grid's layout and the split, so a change to either must be made in both.
 */
#include "platform/scenery/Terrain.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/scenery/ModelBuilder.h"

namespace eng::scenery {

using render::SurfaceKind;

namespace {

// Eases from 0 to 1 with level ends. The clamp matters to hillHeight, which passes negative values
// on a hill's flat top and needs 0 back.
float smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// There is one more point than cells along each side, so `i` and `j` run from 0 to `n` inclusive;
// `at` doesn't check them.
struct Grid {
    float x0, z0, step;
    int n;
    std::vector<float> h;  // (n + 1)^2, row by z
    float at(int i, int j) const { return h[static_cast<size_t>(j * (n + 1) + i)]; }
};

// What one grid point holds: the hills, or a little under the flat ground where they are flat.
float pointHeight(const std::vector<Hill>& hills, float x, float z) {
    const float h = hillHeight(hills, x, z);
    return h < 0.02f ? -kUnderGround : h;
}

// The default 400 with 64 cells gives a step of 6.25 and 65 by 65 points. A cell count below 1 is
// treated as 1, which keeps the step's division valid.
Grid grid(const TerrainLook& look) {
    Grid g;
    g.n = std::max(1, look.cells);
    g.step = look.size / static_cast<float>(g.n);
    g.x0 = look.centre.x - look.size / 2;
    g.z0 = look.centre.y - look.size / 2;
    g.h.resize(static_cast<size_t>((g.n + 1) * (g.n + 1)));
    for (int j = 0; j <= g.n; ++j)
        for (int i = 0; i <= g.n; ++i)
            g.h[static_cast<size_t>(j * (g.n + 1) + i)] = pointHeight(
                look.hills, g.x0 + g.step * static_cast<float>(i), g.z0 + g.step * static_cast<float>(j));
    return g;
}

}  // namespace

float hillHeight(const std::vector<Hill>& hills, float x, float z) {
    // Starting from 0 means a hill with negative height can't dig a pit.
    float best = 0;
    for (const Hill& hl : hills) {
        const float d = std::hypot(x - hl.centre.x, z - hl.centre.y);
        if (d >= hl.radius) continue;
        // Capping the plateau at 0.98 keeps the slope's width above zero for the division below.
        // With radius 50, height 20 and plateau 0.5 the top ends at 25, and at a distance of 37.5
        // the height is 10.
        const float top = std::clamp(hl.plateau, 0.f, 0.98f) * hl.radius;
        const float h = hl.height * (1 - smooth((d - top) / (hl.radius - top)));
        best = std::max(best, h);
    }
    return best;
}

float surfaceHeight(const TerrainLook& look, float x, float z) {
    const int n = std::max(1, look.cells);
    const float step = look.size / static_cast<float>(n);
    const float u = (x - (look.centre.x - look.size / 2)) / step,
                v = (z - (look.centre.y - look.size / 2)) / step;
    if (u < 0 || v < 0 || u > static_cast<float>(n) || v > static_cast<float>(n)) return 0;
    // A point on the far edge has u = n, which would name a cell past the last one; it is taken as
    // the end of the last cell instead.
    const int i = std::min(n - 1, static_cast<int>(u)), j = std::min(n - 1, static_cast<int>(v));
    // These fractions pick the triangle. With fu = 0.75 and fv = 0.25 the result is a quarter of
    // h(0, 0), half of h(1, 0) and a quarter of h(1, 1).
    const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
    auto h = [&](int di, int dj) {
        return pointHeight(look.hills, look.centre.x - look.size / 2 + step * static_cast<float>(i + di),
                           look.centre.y - look.size / 2 + step * static_cast<float>(j + dj));
    };
    // The cell's two triangles meet on the diagonal from (i, j) to (i + 1, j + 1).
    const float s = fu >= fv ? h(0, 0) + fu * (h(1, 0) - h(0, 0)) + fv * (h(1, 1) - h(1, 0))
                             : h(0, 0) + fv * (h(0, 1) - h(0, 0)) + fu * (h(1, 1) - h(0, 1));
    // Where the patch dips below the flat ground, the flat ground at 0 is what one stands on.
    return std::max(0.f, s);
}

GameObject& buildTerrain(Engine& e, const TerrainLook& look, Transform* parent) {
    const Grid g = grid(look);
    ModelBuilder model(e, look.name, parent);
    const auto ground = model.surface("Ground", look.ground, look.groundSurface);
    const auto rock = model.surface("Rock", look.rock, SurfaceKind::Rock);
    render::Mesh soft, steep;
    auto collision = std::make_shared<physics::CollisionMesh>();
    const int n = g.n;
    collision->vertices.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            collision->vertices.push_back(
                {g.x0 + g.step * static_cast<float>(i), g.at(i, j), g.z0 + g.step * static_cast<float>(j)});
    // The y of a unit normal is the cosine of the face's slope, so a smaller y means a steeper
    // face; 38 degrees gives about 0.79.
    const float steepCos = std::cos(look.rockSlope * kDeg2Rad);
    auto index = [n](int i, int j) { return j * (n + 1) + i; };
    auto triangle = [&](int a, int b, int c) {
        const Vec3 pa = collision->vertices[static_cast<size_t>(a)],
                   pb = collision->vertices[static_cast<size_t>(b)],
                   pc = collision->vertices[static_cast<size_t>(c)];
        if (pa.y <= 0 && pb.y <= 0 && pc.y <= 0) return;  // under the flat ground: nothing to show or hit
        Vec3 nrm = cross(pb - pa, pc - pa).normalized();
        // Faces must point up. Both triangles of a cell arrive wound downwards, so the corners are
        // swapped along with the normal, and the collision and drawn meshes get the same winding.
        if (nrm.y < 0) {
            std::swap(b, c);
            nrm = nrm * -1.f;
        }
        collision->triangles.insert(collision->triangles.end(), {a, b, c});
        render::Mesh& m = nrm.y < steepCos ? steep : soft;
        // Flat-shaded faces: each triangle its own corners, so a cliff's edge reads sharp.
        const auto base = static_cast<uint32_t>(m.positions.size());
        for (int k : {a, b, c}) {
            const Vec3 p = collision->vertices[static_cast<size_t>(k)];
            m.positions.push_back(p);
            m.normals.push_back(nrm);
            // Texture coordinates come from x and z alone, one unit for every 8 of ground, so they
            // run on across neighbouring triangles.
            m.uvs.push_back({p.x / 8, p.z / 8});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1), which surfaceHeight
            // relies on.
            triangle(index(i, j), index(i + 1, j), index(i + 1, j + 1));
            triangle(index(i, j), index(i + 1, j + 1), index(i, j + 1));
        }
    model.mesh(ground, soft, render::Mat4::identity());
    model.mesh(rock, steep, render::Mat4::identity());
    GameObject& root = model.build();
    // With no point above the flat ground every triangle was skipped, so there is nothing to
    // collide with.
    if (look.solid && !collision->triangles.empty())
        root.AddComponent<physics::MeshCollider>([&](physics::MeshCollider& c) { c.sharedMesh = collision; });
    return root;
}

}  // namespace eng::scenery
