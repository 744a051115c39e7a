/*
 * Collects the parts of a model into one mesh per surface and turns them into scene objects at the
 * end. Callers first register surfaces, then add shapes by the returned handle; each shape is a
 * shared unit mesh whose scaled and turned copy is appended to the surface's mesh. Colliders don't
 * wait for the end: they are added to the root, or to a child of it, as soon as a solid part is.
 * Building moves the meshes out and clears the surfaces, so old handles are invalid afterwards.
 */
#include "platform/scenery/ModelBuilder.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Meshes.h"

namespace eng::scenery {

namespace {

// A rotation that only swaps or flips the axes keeps a box axis-aligned: the turned size then.
bool axisAligned(Quat q, Vec3 size, Vec3& turned) {
    // Follows each box axis through the rotation and gives its size to the world axis it lands on;
    // signs don't matter for a size. A quarter turn about y makes {1, 2, 3} into {3, 2, 1}. On
    // failure `turned` is left unset.
    const Vec3 axes[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}};
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        const Vec3 a = axes[i];
        const float s = i == 0 ? size.x : i == 1 ? size.y : size.z;
        const float ax = std::fabs(a.x), ay = std::fabs(a.y), az = std::fabs(a.z);
        constexpr float kNear = 1e-3f;
        if (ax > 1 - kNear)
            out.x = s;
        else if (ay > 1 - kNear)
            out.y = s;
        else if (az > 1 - kNear)
            out.z = s;
        else
            return false;
    }
    turned = out;
    return true;
}

}  // namespace

const render::Mesh& unitBox() {
    static const std::shared_ptr<render::Mesh> box = render::meshes::box({1, 1, 1});
    return *box;
}

const render::Mesh& unitCylinder(int segments, float topRadius) {
    static std::map<std::pair<int, float>, std::shared_ptr<render::Mesh>> cache;
    // The first request for a pair inserts an empty entry that the next line fills; later ones
    // reuse that mesh, so callers may keep the reference.
    auto& m = cache[{segments, topRadius}];
    if (!m) m = render::meshes::cylinder(0.5f, 1.f, segments, topRadius);
    return *m;
}

ModelBuilder::ModelBuilder(Engine& e, std::string name, Transform* parent)
    : e_(e), root_(&e.createObject(std::move(name), parent)) {
    if (parent) root_->layer = parent->gameObject().layer;
}

ModelBuilder::ModelBuilder(GameObject& root) : e_(root.engine()), root_(&root) {}

ModelBuilder::Surface ModelBuilder::surface(std::string name, render::Color color, render::SurfaceKind made,
                                            render::ShaderKind kind) {
    // The handle is the index into `groups_`. The mesh stays null until the first part arrives,
    // which lets the build step skip unused surfaces.
    groups_.push_back({std::move(name), color, made, kind, nullptr});
    return static_cast<Surface>(groups_.size() - 1);
}

render::Mesh& ModelBuilder::meshOf(Surface s) {
    Group& g = groups_.at(static_cast<size_t>(s));
    if (!g.mesh) {
        g.mesh = std::make_shared<render::Mesh>();
        g.mesh->name = g.name;
    }
    return *g.mesh;
}

ModelBuilder& ModelBuilder::box(Surface s, Vec3 size, Vec3 centre, Solid solid, Quat rotation) {
    meshOf(s).append(unitBox(), render::Mat4::trs(centre, rotation, size));
    if (solid == Solid::Yes) collider(size, centre, rotation);
    return *this;
}

ModelBuilder& ModelBuilder::cylinder(Surface s, float radius, float height, Vec3 centre, Quat rotation,
                                     Solid solid, int segments, float topRadius) {
    // The unit mesh has radius 0.5 and is scaled by twice `radius`, so the top must be given as a
    // ratio: radius 2 with top 1 passes 0.25, which scales back to 1. A negative value means a
    // straight cylinder.
    const float top = topRadius < 0 ? 0.5f : 0.5f * topRadius / radius;
    meshOf(s).append(unitCylinder(segments, top),
                     render::Mat4::trs(centre, rotation, {2 * radius, height, 2 * radius}));
    if (solid == Solid::Yes) collider({2 * radius, height, 2 * radius}, centre, rotation);
    return *this;
}

ModelBuilder& ModelBuilder::sphere(Surface s, float radius, Vec3 centre, Vec3 scale, int segments) {
    static std::map<int, std::shared_ptr<render::Mesh>> cache;
    auto& unit = cache[segments];
    if (!unit) unit = render::meshes::sphere(1.f, segments, std::max(4, segments * 2 / 3));
    meshOf(s).append(*unit, render::Mat4::trs(centre, {}, scale * radius));
    return *this;
}

ModelBuilder& ModelBuilder::mesh(Surface s, const render::Mesh& m, const render::Mat4& transform) {
    meshOf(s).append(m, transform);
    return *this;
}

ModelBuilder& ModelBuilder::collider(Vec3 size, Vec3 centre, Quat rotation) {
    // Checked as each collider is added, so the flag has to be set before the first solid part.
    if (drawOnly_) return *this;
    Vec3 turned;
    if (axisAligned(rotation, size, turned)) {
        root_->AddComponent<physics::BoxCollider>([&](physics::BoxCollider& b) {
            b.size = turned;
            b.center = centre;
        });
        return *this;
    }
    // A box at any other angle needs its own transform to carry the rotation, so it goes on a
    // numbered child that shares the root's layer.
    auto& part = e_.createObject(fmt::format("Collider{}", ++colliderChildren_), &root_->transform());
    part.layer = root_->layer;
    part.transform().setLocalPosition(centre);
    part.transform().setLocalRotation(rotation);
    part.AddComponent<physics::BoxCollider>([&](physics::BoxCollider& b) { b.size = size; });
    return *this;
}

GameObject& ModelBuilder::build() {
    for (Group& g : groups_) {
        if (!g.mesh || g.mesh->indices.empty()) continue;
        g.mesh->markChanged();
        auto& part = e_.createObject(g.name, &root_->transform());
        part.layer = root_->layer;
        render::addMesh(part, std::move(g.mesh), g.color, g.kind).sharedMaterial()->setSurface(g.made);
    }
    groups_.clear();
    return *root_;
}

}  // namespace eng::scenery
