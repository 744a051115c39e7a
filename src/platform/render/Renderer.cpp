/*
 * Manages a renderer's material slots and computes world-space boxes for meshes. materials_ and
 * owned_ run in parallel and change together, because own() reads the flag at an index to decide
 * whether that slot still holds a shared material to clone.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace eng::render {

// Only slot 0 changes; further slots keep their materials and ownership.
void Renderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

MaterialPtr& Renderer::own(size_t i) {
    if (!owned_[i]) {
        materials_[i] = materials_[i] ? materials_[i]->clone() : std::make_shared<Material>();
        owned_[i] = true;
    }
    return materials_[i];
}

MaterialPtr Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    return own(0);
}

std::vector<MaterialPtr> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) own(i);
    return materials_;
}

MeshPtr MeshRenderer::mesh() const {
    auto* f = gameObject().GetComponent<MeshFilter>();
    return f ? f->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    MeshPtr m = mesh();
    if (!m) return {};
    return transformBounds(m->bounds(), worldMatrix(transform()));
}

// Recurses up to the root on each call, so the cost grows with depth. The parent's matrix stands
// on the left, so the local one applies first.
Mat4 worldMatrix(const Transform& t) {
    Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* p = t.parent();
    return p ? worldMatrix(*p) * local : local;
}

Bounds transformBounds(const Bounds& local, const Mat4& m) {
    Bounds out;
    if (local.empty()) return out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max or min for x, y and z: i = 5 takes max x, min y, max z.
        // A rotation can make any corner the extreme one.
        Vec3 c{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
               i & 4 ? local.max.z : local.min.z};
        out.encapsulate(m.transformPoint(c));
    }
    return out;
}

}  // namespace eng::render
