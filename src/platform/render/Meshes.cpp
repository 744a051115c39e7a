/*
 * Generates meshes for basic solids and assembles them into people, vehicles, buildings, trees and
 * ground. The shapes go through addVertex and addTriangle, which fix the winding from the normals,
 * and the round ones are profiles swept by lathe. The builders start from makeRoot, hang coloured
 * parts under it with addPart, and then give the parts a surface kind with made. Layers are copied
 * from parent to child at creation, so a root needs its layer before its parts are added. Each
 * part gets a material of its own, while meshes may be shared between parts and figures.
 */
#include "platform/render/Meshes.h"

#include <cmath>
#include <map>

namespace eng::render {

namespace {

uint32_t addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle wound so that it faces the way its vertex normals point.
void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // The vertices must already be in the mesh, normals included, because the facing is decided
    // from them.
    Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    Vec3 face = cross(pb - pa, pc - pa);
    // The cross product is twice the area long, so this drops triangles below about 5e-8 square
    // units. The lathe relies on it where a ring shrinks to a point; the vertices themselves stay.
    if (face.sqrMagnitude() < 1e-14f) return;  // degenerate
    // Only the sign matters, so the sum of the three normals does not need averaging.
    if (dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Four corners in order around the quad, one normal.
void addQuad(Mesh& m, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 n) {
    uint32_t a = addVertex(m, p0, n, {0, 0}), b = addVertex(m, p1, n, {1, 0});
    uint32_t c = addVertex(m, p2, n, {1, 1}), d = addVertex(m, p3, n, {0, 1});
    // Both halves share the diagonal from p0 to p2. Corners may run either way round, since
    // addTriangle turns each half toward n.
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// A surface of revolution about y from a profile of (radius, y) points with (radial, y) normals.
struct ProfilePoint {
    float r, y, nr, ny;
};
// Sweeps the profile ring by ring and joins each ring to the one before. Points of zero radius
// close the surface, and neighbouring points at the same place add no triangles.
void lathe(Mesh& m, const std::vector<ProfilePoint>& prof, int segments) {
    segments = std::max(3, segments);
    std::vector<uint32_t> prev, cur;
    float total = 0;
    std::vector<float> vCoord(prof.size(), 0.f);
    for (size_t j = 1; j < prof.size(); ++j)
        vCoord[j] = total += std::hypot(prof[j].r - prof[j - 1].r, prof[j].y - prof[j - 1].y);
    for (size_t j = 0; j < prof.size(); ++j) {
        const ProfilePoint& p = prof[j];
        cur.clear();
        // Runs one step past the last segment: the extra vertex sits on the first but has u = 1,
        // so the texture closes at the seam instead of running backwards through the last strip.
        for (int i = 0; i <= segments; ++i) {
            float a = 2.f * kPi * float(i) / float(segments);
            float c = std::cos(a), s = std::sin(a);
            cur.push_back(addVertex(m, {p.r * c, p.y, p.r * s}, {p.nr * c, p.ny, p.nr * s},
                                    {float(i) / float(segments), total > 0 ? vCoord[j] / total : 0.f}));
        }
        if (j > 0) {
            for (int i = 0; i < segments; ++i) {
                addTriangle(m, prev[i], cur[i], cur[i + 1]);
                addTriangle(m, prev[i], cur[i + 1], prev[i + 1]);
            }
        }
        // The finished ring becomes the previous one, and the old storage is reused after the
        // clear.
        std::swap(prev, cur);
    }
}

std::shared_ptr<Mesh> named(std::shared_ptr<Mesh> m, std::string name) {
    m->name = std::move(name);
    m->markChanged();
    return m;
}

}  // namespace

namespace meshes {

// Every face has four vertices of its own, 24 in all, so the edges stay sharp. For size (2, 4, 6)
// the +x face has its centre at (1, 0, 0) and half sides of 2 along y and 3 along z.
std::shared_ptr<Mesh> box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int ax = 0; ax < 3; ++ax)
        for (float sign : {1.f, -1.f}) {
            Vec3 n = axes[ax] * sign;
            Vec3 u = axes[(ax + 1) % 3], v = axes[(ax + 2) % 3];
            Vec3 c = scale(n, h);
            Vec3 hu = scale(u, h), hv = scale(v, h);
            addQuad(*m, c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv, n);
        }
    return named(m, "Box");
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, float topRadius) {
    // A negative top radius asks for straight sides, whereas zero is a real value that makes a
    // cone.
    if (topRadius < 0) topRadius = radius;
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    // Side normals lean up as the side narrows toward the top.
    Vec2 side = Vec2{height, radius - topRadius};
    // With radius 1, top radius 0 and height 1 the side vector is (1, 1), giving a normal of about
    // (0.71, 0.71). The height and the difference of the radii must not both be zero, as the
    // length is a divisor.
    float len = side.magnitude();
    float nr = side.x / len, ny = side.y / len;
    // Bottom, side and top are swept separately so that each rim has two sets of normals and stays
    // a hard edge. A cone's tip needs no top disc.
    std::vector<ProfilePoint> prof = {{0, -h, 0, -1}, {radius, -h, 0, -1}};
    lathe(*m, prof, segments);
    lathe(*m, {{radius, -h, nr, ny}, {topRadius, h, nr, ny}}, segments);
    if (topRadius > 0) lathe(*m, {{topRadius, h, 0, 1}, {0, h, 0, 1}}, segments);
    return named(m, topRadius == 0 ? "Cone" : "Cylinder");
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    // The height includes both caps, so the radius cannot exceed half of it. Radius 0.5 and height
    // 2 give mid = 0.5: the wall runs from -0.5 to 0.5 and the caps reach -1 and 1.
    radius = std::min(radius, height * 0.5f);
    float mid = height * 0.5f - radius;
    int rings = std::max(2, segments / 4);
    std::vector<ProfilePoint> prof;
    for (int k = 0; k <= rings; ++k) {  // lower cap, pole to equator
        float phi = -kPi * 0.5f + kPi * 0.5f * float(k) / float(rings);
        prof.push_back({radius * std::cos(phi), -mid + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // Starts with a second equator ring at +mid. The strip between the two equators is the
    // straight wall; when mid is 0 it has no area and is dropped.
    for (int k = 0; k <= rings; ++k) {  // upper cap, equator to pole
        float phi = kPi * 0.5f * float(k) / float(rings);
        prof.push_back({radius * std::cos(phi), mid + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // The cosine of a quarter turn is not exactly zero in floats, so the poles are set to zero to
    // make each end ring meet in one point.
    prof.front().r = prof.back().r = 0;
    lathe(*m, prof, segments);
    return named(m, "Capsule");
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    rings = std::max(2, rings);
    std::vector<ProfilePoint> prof;
    for (int k = 0; k <= rings; ++k) {
        float phi = -kPi * 0.5f + kPi * float(k) / float(rings);
        // Exact zeros at both poles, for the same reason as in the capsule.
        float c = (k == 0 || k == rings) ? 0.f : std::cos(phi);
        prof.push_back({radius * c, radius * std::sin(phi), c, std::sin(phi)});
    }
    lathe(*m, prof, segments);
    return named(m, "Sphere");
}

std::shared_ptr<Mesh> plane(float width, float depth, int cellsX, int cellsZ) {
    auto m = std::make_shared<Mesh>();
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    // Uvs count cells, so a texture repeats once per cell: 4 cells across run from 0 to 4.
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x)
            addVertex(*m,
                      {-width * 0.5f + width * float(x) / float(cellsX), 0,
                       -depth * 0.5f + depth * float(z) / float(cellsZ)},
                      {0, 1, 0}, {float(x), float(z)});
    // Vertices were added row by row along x, with one more per row than there are cells.
    auto at = [&](int x, int z) { return uint32_t(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            addTriangle(*m, at(x, z), at(x + 1, z), at(x + 1, z + 1));
            addTriangle(*m, at(x, z), at(x + 1, z + 1), at(x, z + 1));
        }
    return named(m, "Plane");
}

std::shared_ptr<Mesh> quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    float w = width * 0.5f, h = height * 0.5f;
    // Faces -z, which the window panes and the door of a building depend on.
    addQuad(*m, {-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1});
    return named(m, "Quad");
}

}  // namespace meshes

// Reuses the filter and renderer when the object has them, so a second call replaces the mesh and
// material instead of adding components.
MeshRenderer& addSharedMesh(GameObject& go, MeshPtr mesh, MaterialPtr material) {
    auto& f = go.GetComponent<MeshFilter>() ? *go.GetComponent<MeshFilter>() : go.AddComponent<MeshFilter>();
    f.mesh = std::move(mesh);
    auto& r =
        go.GetComponent<MeshRenderer>() ? *go.GetComponent<MeshRenderer>() : go.AddComponent<MeshRenderer>();
    r.setSharedMaterial(std::move(material));
    return r;
}

// Makes a new material on each call, named after the object, so changing one part's surface or
// queue leaves other parts alone.
MeshRenderer& addMesh(GameObject& go, MeshPtr mesh, Color color, ShaderKind kind) {
    return addSharedMesh(go, std::move(mesh), makeMaterial(color, kind, go.name));
}

GameObject& addPart(GameObject& parent, std::string name, MeshPtr mesh, Color color, Vec3 pos, Quat rot,
                    ShaderKind kind) {
    GameObject& go = parent.engine().createObject(std::move(name), &parent.transform());
    go.layer = parent.layer;
    go.transform().setLocalPosition(pos);
    go.transform().setLocalRotation(rot);
    addMesh(go, std::move(mesh), color, kind);
    return go;
}

void setLayerRecursively(GameObject& go, int layer) {
    go.layer = layer;
    // Reaches every descendant, which is needed after the fact because children copy the layer
    // only when they are created.
    for (int i = 0; i < go.transform().childCount(); ++i)
        setLayerRecursively(go.transform().child(i)->gameObject(), layer);
}

namespace {
// What a builder's part is made of.
GameObject& made(GameObject& part, SurfaceKind k) {
    // Works on the shared material in place, which suits parts from addPart because each has its
    // own. Objects without a renderer, such as joints, pass through unchanged, and the part is
    // returned for chaining.
    if (auto* r = part.GetComponent<MeshRenderer>())
        if (const MaterialPtr& m = r->sharedMaterial()) m->setSurface(k);
    return part;
}

// What each part of a figure is made of: skin, the gun's steel and wood, boots and helmets, and
// cloth for the rest.
void dressFigure(GameObject& go) {
    // Goes by the names given in buildPerson, so renaming a part there can silently turn it into
    // cloth. "LeftHand" and "RightHand" both match the "Hand" ending.
    const std::string& n = go.name;
    SurfaceKind k = SurfaceKind::Cloth;
    if (n == "Head" || n == "NeckSkin" || n.ends_with("Hand"))
        k = SurfaceKind::Skin;
    else if (n == "Rifle" || n == "Magazine" || n == "Helmet")
        k = SurfaceKind::Metal;
    else if (n == "Stock")
        k = SurfaceKind::Wood;
    else if (n.ends_with("Boot"))
        k = SurfaceKind::Rubber;
    made(go, k);
    for (int i = 0; i < go.transform().childCount(); ++i) dressFigure(go.transform().child(i)->gameObject());
}

GameObject& makeRoot(Engine& e, const std::string& name, Transform* parent) {
    GameObject& root = e.createObject(name, parent);
    root.transform().setLocalPosition({});
    // Taken from the parent first, as the parts added later copy it from this root.
    if (parent) root.layer = parent->gameObject().layer;
    return root;
}

// A capsule hanging down `length` from its joint at the origin, its top reaching `above` over the
// joint so that a bent knee or elbow stays closed instead of showing a notch.
MeshPtr limb(float thickness, float length, float above = 0) {
    // For thickness 0.1, length 0.27 and above 0.04 the capsule is 0.31 high. Moving its centre to
    // -0.115 makes it span from -0.27 to 0.04 around the joint.
    auto c = meshes::capsule(thickness * 0.5f, length + above, 12);
    auto m = std::make_shared<Mesh>();
    m->append(*c, Mat4::translation({0, (above - length) * 0.5f, 0}));
    m->name = "Limb";
    return m;
}

// A mesh scaled along its axes.
MeshPtr scaled(const std::shared_ptr<Mesh>& src, Vec3 scale, Vec3 offset = {}) {
    auto m = std::make_shared<Mesh>();
    m->append(*src, Mat4::trs(offset, Quat{}, scale));
    // Replaces the normals carried over by append with ones worked out from the stretched
    // triangles.
    m->recalculateNormals();
    m->name = src->name;
    return m;
}

// The part meshes of a figure of one height, made once and shared.
struct FigureMeshes {
    MeshPtr pelvis, torso, vest, neck, head, hair, helmet, cap, brim, beanie, hood, upperArm, forearm, hand,
        thigh, shin, boot, rifle, rifleStock, rifleMag;
};

// The returned reference stays valid as other sizes are added, because std::map does not move its
// elements. The cache has no lock, so calls must not overlap between threads.
const FigureMeshes& figureMeshes(float s) {
    static std::map<int, FigureMeshes> cache;
    // Rounds the scale to thousandths: a height of 1.8 gives key 1000 and 1.75 gives 972. Heights
    // that round to the same key share the meshes of whichever was built first.
    const int key = static_cast<int>(std::lround(s * 1000.f));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    FigureMeshes f;
    f.pelvis = meshes::box(Vec3{0.34f, 0.18f, 0.21f} * s);
    // The chest: wider at the shoulders than at the waist.
    auto chest = std::make_shared<Mesh>();
    // The lower box spans 0 to 0.26 and the upper one 0.24 to 0.52, so they overlap slightly and
    // leave no gap. The neck joint sits at that upper end.
    chest->append(*meshes::box(Vec3{0.34f, 0.26f, 0.21f} * s), Mat4::translation(Vec3{0, 0.13f, 0} * s));
    chest->append(*meshes::box(Vec3{0.44f, 0.28f, 0.24f} * s), Mat4::translation(Vec3{0, 0.38f, 0} * s));
    chest->name = "Torso";
    f.torso = chest;
    f.vest = meshes::box(Vec3{0.42f, 0.34f, 0.28f} * s);
    f.head = scaled(meshes::sphere(0.115f * s, 16, 12), {0.92f, 1.05f, 1.f});
    f.hair = meshes::box(Vec3{0.2f, 0.07f, 0.22f} * s);
    f.helmet = scaled(meshes::sphere(0.135f * s, 16, 8), {1.f, 0.78f, 1.08f});
    f.cap = meshes::cylinder(0.118f * s, 0.08f * s, 16);
    f.brim = meshes::box(Vec3{0.2f, 0.015f, 0.1f} * s);
    f.beanie = scaled(meshes::sphere(0.122f * s, 14, 8), {1.f, 0.9f, 1.f});
    f.hood = scaled(meshes::sphere(0.14f * s, 14, 10), {1.f, 1.05f, 1.1f});
    f.neck = meshes::cylinder(0.055f * s, 0.12f * s, 10);
    f.upperArm = limb(0.115f * s, 0.29f * s, 0.03f * s);
    f.forearm = limb(0.1f * s, 0.27f * s, 0.04f * s);
    f.hand = meshes::sphere(0.05f * s, 10, 8);
    f.thigh = limb(0.17f * s, 0.45f * s, 0.05f * s);
    f.shin = limb(0.13f * s, 0.43f * s, 0.06f * s);
    f.boot = meshes::box(Vec3{0.12f, 0.09f, 0.27f} * s);
    f.rifle = meshes::box(Vec3{0.05f, 0.08f, 0.95f} * s);
    f.rifleStock = meshes::box(Vec3{0.06f, 0.14f, 0.26f} * s);
    f.rifleMag = meshes::box(Vec3{0.04f, 0.14f, 0.07f} * s);
    return cache.emplace(key, std::move(f)).first->second;
}

// An empty object used as a pivot: turning it swings everything hung below it.
GameObject& joint(GameObject& parent, std::string name, Vec3 local) {
    GameObject& go = parent.engine().createObject(std::move(name), &parent.transform());
    go.layer = parent.layer;
    go.transform().setLocalPosition(local);
    return go;
}

}  // namespace

GameObject& buildPerson(Engine& e, const PersonLook& look, Transform* parent) {
    GameObject& root = makeRoot(e, look.name, parent);
    // All measures are for a figure 1.8 high and are multiplied by s. At s = 1 the head's centre
    // is at 0.93 + 0.08 + 0.52 + 0.13 = 1.66, and the soles are at 0.01.
    const float s = look.height / 1.8f;
    const FigureMeshes& m = figureMeshes(s);
    GameObject& pelvis = joint(root, "Pelvis", {0, 0.93f * s, 0});
    addPart(pelvis, "Hips", m.pelvis, look.trousers, {0, 0.02f * s, 0});
    GameObject& spine = joint(pelvis, "Spine", {0, 0.08f * s, 0});
    addPart(spine, "Torso", m.torso, look.shirt, {0, 0, 0});
    // Zero alpha means no vest, and the same convention makes bare hands take the skin colour
    // below.
    if (look.vest.a > 0) addPart(spine, "Vest", m.vest, look.vest, {0, 0.3f * s, 0});
    GameObject& neck = joint(spine, "Neck", {0, 0.52f * s, 0});
    addPart(neck, "NeckSkin", m.neck, look.skin, {0, 0.03f * s, 0});
    GameObject& head = addPart(neck, "Head", m.head, look.skin, {0, 0.13f * s, 0});
    switch (look.headgear) {
        case Headgear::Hair:
            addPart(head, "Hair", m.hair, look.hair, {0, 0.085f * s, -0.012f * s});
            break;
        case Headgear::Helmet:
            addPart(head, "Helmet", m.helmet, look.headwear, {0, 0.045f * s, -0.01f * s});
            break;
        case Headgear::Cap:
            addPart(head, "Cap", m.cap, look.headwear, {0, 0.08f * s, 0});
            addPart(head, "Brim", m.brim, look.headwear, {0, 0.05f * s, 0.12f * s});
            break;
        case Headgear::Beanie:
            addPart(head, "Beanie", m.beanie, look.headwear, {0, 0.04f * s, -0.005f * s});
            break;
        case Headgear::Hood:
            addPart(head, "Hood", m.hood, look.headwear, {0, 0.015f * s, -0.025f * s});
            break;
    }
    const Color hands = look.gloves.a > 0 ? look.gloves : look.skin;
    // Left is -x. Each limb hangs from its own origin, so the arm, forearm, leg and shin objects
    // serve as shoulder, elbow, hip and knee, and each child is placed at the far end of its
    // parent.
    for (float side : {-1.f, 1.f}) {
        const std::string lr = side < 0 ? "Left" : "Right";
        GameObject& arm =
            addPart(spine, lr + "Arm", m.upperArm, look.shirt, {0.24f * s * side, 0.47f * s, 0});
        GameObject& fore = addPart(arm, lr + "Forearm", m.forearm, look.shirt, {0, -0.29f * s, 0});
        addPart(fore, lr + "Hand", m.hand, hands, {0, -0.31f * s, 0});
        GameObject& leg = addPart(pelvis, lr + "Leg", m.thigh, look.trousers, {0.1f * s * side, 0, 0});
        GameObject& shin = addPart(leg, lr + "Shin", m.shin, look.trousers, {0, -0.45f * s, 0});
        addPart(shin, lr + "Boot", m.boot, look.boots, {0, -0.425f * s, 0.04f * s});
    }
    // Created for unarmed figures too, so the joint exists whether or not a rifle hangs on it.
    GameObject& weapon = joint(spine, "Weapon", Vec3{0.1f, 0.36f, 0.16f} * s);
    if (look.armed) {
        const Color metal{0.1f, 0.1f, 0.11f};
        GameObject& rifle = addPart(weapon, "Rifle", m.rifle, metal, Vec3{0, 0.02f, 0.42f} * s);
        addPart(rifle, "Stock", m.rifleStock, {0.22f, 0.17f, 0.1f}, Vec3{0, -0.035f, -0.55f} * s);
        addPart(rifle, "Magazine", m.rifleMag, metal, Vec3{0, -0.1f, -0.05f} * s);
    }
    // Has to come after the last part, since it walks the finished tree.
    dressFigure(root);
    return root;
}

GameObject& buildVehicle(Engine& e, const VehicleLook& look, Transform* parent) {
    // Indexed by the kind's numeric value, so the order must follow the enum.
    static const char* kNames[] = {"Car", "Truck", "Jeep"};
    GameObject& root = makeRoot(e, look.name.empty() ? kNames[int(look.kind)] : look.name, parent);
    const Quat wheelTurn = Quat::euler(0, 0, 90);  // wheel axles along x
    // Places a left and a right wheel for each z, numbered from the first z onward, all sharing
    // one mesh. The radius doubles as the height of the centre, so every wheel touches y = 0.
    auto wheels = [&](float radius, float width, float x, std::initializer_list<float> zs) {
        int i = 0;
        auto mesh = meshes::cylinder(radius, width, 18);
        for (float z : zs)
            for (float side : {-1.f, 1.f})
                addPart(root, "Wheel" + std::to_string(i++), mesh, look.tyres, {x * side, radius, z},
                        wheelTurn);
    };
    switch (look.kind) {
        case VehicleKind::Car: {
            addPart(root, "Body", meshes::box({1.8f, 0.7f, 4.2f}), look.body, {0, 0.7f, 0});
            // A car's cabin is glass while a jeep's is painted bodywork, which is why the loop
            // below checks the kind as well as the name.
            addPart(root, "Cabin", meshes::box({1.6f, 0.6f, 2.1f}), look.glass, {0, 1.35f, -0.3f});
            addPart(root, "Windscreen", meshes::box({1.5f, 0.5f, 0.05f}), look.glass, {0, 1.3f, 0.78f},
                    Quat::euler(-30, 0, 0));
            wheels(0.34f, 0.22f, 0.82f, {1.35f, -1.35f});
            break;
        }
        case VehicleKind::Jeep: {
            addPart(root, "Body", meshes::box({1.9f, 0.9f, 4.0f}), look.body, {0, 0.95f, 0});
            addPart(root, "Cabin", meshes::box({1.8f, 0.7f, 2.0f}), look.body, {0, 1.75f, -0.5f});
            addPart(root, "Windscreen", meshes::box({1.7f, 0.55f, 0.05f}), look.glass, {0, 1.75f, 0.52f});
            wheels(0.42f, 0.3f, 0.88f, {1.3f, -1.3f});
            break;
        }
        case VehicleKind::Truck: {
            addPart(root, "Body", meshes::box({2.2f, 0.35f, 7.0f}), {0.15f, 0.15f, 0.15f}, {0, 0.75f, 0});
            addPart(root, "Cab", meshes::box({2.3f, 2.0f, 1.9f}), look.body, {0, 1.9f, 2.4f});
            addPart(root, "Windscreen", meshes::box({2.0f, 0.8f, 0.05f}), look.glass, {0, 2.4f, 3.36f});
            addPart(root, "Cargo", meshes::box({2.4f, 2.5f, 4.7f}), look.cargo, {0, 2.2f, -1.1f});
            wheels(0.5f, 0.35f, 1.0f, {2.4f, -1.2f, -2.5f});
            break;
        }
    }
    // Lacquered panels, glass that mirrors the sky, rubber tyres, a ribbed steel load box.
    for (int i = 0; i < root.transform().childCount(); ++i) {
        GameObject& part = root.transform().child(i)->gameObject();
        const std::string& n = part.name;
        if (n.starts_with("Wheel"))
            made(part, SurfaceKind::Rubber);
        else if (n == "Windscreen" || (n == "Cabin" && look.kind == VehicleKind::Car))
            made(part, SurfaceKind::Glass);
        else if (n == "Cargo") {
            made(part, SurfaceKind::Metal);
            // Set on the cargo box's own material; setSurface leaves "_Pattern" alone, so the
            // order of these two lines does not matter.
            part.GetComponent<MeshRenderer>()->sharedMaterial()->setFloat("_Pattern", 0.28f);
        } else if (n == "Body" && look.kind == VehicleKind::Truck)
            made(part, SurfaceKind::Metal);
        else
            made(part, SurfaceKind::Paint);
    }
    return root;
}

GameObject& buildBuilding(Engine& e, const BuildingLook& look, Transform* parent) {
    GameObject& root = makeRoot(e, look.name, parent);
    // Even a count of zero or less gives one storey, which keeps the walls from having no height.
    int floors = std::max(1, look.floors);
    float h = float(floors) * look.floorHeight;
    made(addPart(root, "Walls", meshes::box({look.width, h, look.depth}), look.walls, {0, h * 0.5f, 0}),
         look.wallSurface);
    // Overhangs the walls by 0.2 on each side, with its underside resting on their top at h.
    made(addPart(root, "Roof", meshes::box({look.width + 0.4f, 0.3f, look.depth + 0.4f}), look.roof,
                 {0, h + 0.15f, 0}),
         SurfaceKind::Concrete);
    // Window panes just off every facade, one mesh for the lot.
    auto windows = std::make_shared<Mesh>();
    auto pane = meshes::quad(1.2f, 1.4f);
    struct Facade {
        Vec3 outward;
        float length, offset;
    };
    const Facade facades[] = {{{0, 0, -1}, look.width, look.depth * 0.5f},
                              {{0, 0, 1}, look.width, look.depth * 0.5f},
                              {{-1, 0, 0}, look.depth, look.width * 0.5f},
                              {{1, 0, 0}, look.depth, look.width * 0.5f}};
    int facadeIndex = 0;
    for (const Facade& f : facades) {
        ++facadeIndex;
        Quat q = Quat::lookRotation(-f.outward);  // the pane faces -z, so -z goes outward
        Vec3 along = q * Vec3::right();
        // About one window per 3 units, and at least one. A facade 10 long gets 3 windows spaced
        // 3.33 apart, centred at -3.33, 0 and 3.33.
        int count = std::max(1, int(f.length / 3.f));
        float spacing = f.length / float(count);
        for (int fl = 0; fl < floors; ++fl) {
            if (fl == 0 && f.outward.z < 0) continue;  // the ground floor front has the door
            // With storeys 3 high the first row is centred at 1.65, so its panes run from 0.95 to
            // 2.35.
            float y = float(fl) * look.floorHeight + look.floorHeight * 0.55f;
            for (int i = 0; i < count; ++i) {
                float t = -f.length * 0.5f + spacing * (float(i) + 0.5f);
                // The extra 0.03 keeps the pane from lying in the plane of the wall, where the two
                // would flicker.
                Vec3 pos = f.outward * (f.offset + 0.03f) + along * t + Vec3{0, y, 0};
                // Each pane is a uv unit of its own, so the glass can tell the panes apart.
                const size_t first = windows->uvs.size();
                windows->append(*pane, Mat4::trs(pos, q, Vec3::one()));
                // Shifts only the four uvs just appended. Facade 2, floor 3, column 1 covers u 1
                // to 2 and v 131 to 132. The step of 64 keeps the facades' rows apart for up to 64
                // floors.
                for (size_t k = first; k < windows->uvs.size(); ++k)
                    windows->uvs[k] = windows->uvs[k] + Vec2{float(i), float(fl + facadeIndex * 64)};
            }
        }
    }
    windows->name = "Windows";
    made(addPart(root, "Windows", windows, look.windows, {}), SurfaceKind::Glass)
        .GetComponent<MeshRenderer>()
        ->sharedMaterial()
        ->setFloat("_Pattern", 1);
    auto door = meshes::quad(1.4f, 2.3f);
    // Centred at half its height so that it stands on the ground, on the -z side where the ground
    // floor windows were skipped.
    made(addPart(root, "Door", door, look.door, {0, 1.15f, -look.depth * 0.5f - 0.03f}), SurfaceKind::Wood);
    // The walls cast the building's shadow; the panes, the door and the roof on them add nothing.
    for (const char* flat : {"Windows", "Door", "Roof"})
        root.transform().find(flat)->gameObject().GetComponent<MeshRenderer>()->castShadows = false;
    return root;
}

GameObject& buildTree(Engine& e, const TreeLook& look, Transform* parent) {
    GameObject& root = makeRoot(e, look.name, parent);
    float h = look.height;
    made(addPart(root, "Trunk", meshes::cylinder(0.05f * h * 0.5f, 0.3f * h, 10), look.trunk,
                 {0, 0.15f * h, 0}),
         SurfaceKind::Wood);
    // Three cones, each narrower and shorter than the one below and overlapping it. For a height
    // of 10 they span 2 to 6.2, 4 to 7.6 and 6 to 9, so the trunk's top at 3 is hidden and the
    // crown ends at nine tenths of the height.
    for (int i = 0; i < 3; ++i) {
        float r = (0.24f - 0.05f * float(i)) * h, ch = (0.42f - 0.06f * float(i)) * h;
        float base = (0.2f + 0.2f * float(i)) * h;
        made(addPart(root, "Crown" + std::to_string(i), meshes::cylinder(r, ch, 14, 0.f), look.leaves,
                     {0, base + ch * 0.5f, 0}),
             look.crown);
    }
    return root;
}

GameObject& buildGround(Engine& e, float size, Color color, Transform* parent) {
    GameObject& g = makeRoot(e, "Ground", parent);
    // One cell per 10 units: a size of 200 gives 20 by 20. Beyond 640 the count stays at 64 and
    // the cells grow instead.
    int cells = std::clamp(int(size / 10.f), 1, 64);
    // Uv in metres, so a texture or pattern keeps its size whatever the ground's.
    auto plane = std::make_shared<Mesh>(*meshes::plane(size, size, cells, cells));
    // Replaces the plane's uvs, which count cells, with the vertex's own x and z, running from
    // minus to plus half the size.
    for (size_t i = 0; i < plane->uvs.size(); ++i)
        plane->uvs[i] = {plane->positions[i].x, plane->positions[i].z};
    // Writing to the uvs directly does not bump the version, so it is done by hand.
    plane->markChanged();
    // Flat: it takes shadows but casts none, and draws after what stands on it, so the ground hidden
    // behind the scenery costs no shading.
    auto& r = addMesh(g, plane, color);
    r.castShadows = false;
    // Overrides the order of the kind on a material that addMesh has just made, so no other object
    // is affected.
    r.sharedMaterial()->setRenderQueue(kGroundQueue);
    return g;
}

}  // namespace eng::render
