#pragma once
// What makes an object visible: the Renderer base (materials, shadow switches, enabled flag) and
// the mesh pair MeshFilter + MeshRenderer. Line and trail renderers derive from Renderer too.
//
// Materials: `sharedMaterial()` is the asset the renderer points at, possibly shared with other
// renderers. `material()` is this renderer's own copy: the first access clones the shared one and
// puts the clone in its place; later accesses return the same clone. Assigning a material (shared
// or not) makes the renderer point at it, and the next `material()` clones it again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Drawables.h"
#include "platform/render/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng::render {

class Renderer : public Component {
  public:
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // among transparent renderers at the same queue, higher draws later

    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void setSharedMaterial(MaterialPtr m);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> ms);

    // This renderer's own first material (cloned from the shared one on first access; a new
    // Standard material when there is none).
    MaterialPtr material();
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }
    // Own copies of every material.
    std::vector<MaterialPtr> materials();
    bool ownsMaterial(size_t i = 0) const { return i < owned_.size() && owned_[i]; }

    // World-space box around what it draws; empty when it draws nothing.
    virtual Bounds bounds() const { return {}; }
    bool visible() const { return isActiveAndEnabled(); }

  protected:
    template <class T>
    static void reflectRenderer(TypeBuilder<T>& b) {
        b.field("castShadows", &Renderer::castShadows)
            .field("receiveShadows", &Renderer::receiveShadows)
            .field("sortingOrder", &Renderer::sortingOrder);
    }

  private:
    MaterialPtr& own(size_t i);
    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;
};

class MeshFilter : public Component {
  public:
    static constexpr std::string_view kTypeName = "MeshFilter";
    MeshPtr mesh;
};

class MeshRenderer : public Renderer {
  public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    MeshPtr mesh() const;  // the mesh of the MeshFilter beside it
    Bounds bounds() const override;
    void OnEnable() override;
    void OnDisable() override;
    static void reflect(TypeBuilder<MeshRenderer>& b) { reflectRenderer(b); }

  private:
    Listed<MeshRenderer> listed_;
};

// The world matrix of a transform (parents' matrices times its own position, rotation and scale).
Mat4 worldMatrix(const Transform& t);
// A box around a model-space box after a transform.
Bounds transformBounds(const Bounds& local, const Mat4& m);

}  // namespace eng::render
