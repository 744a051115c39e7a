#pragma once
// Builds one scenery model from simple parts. Parts of the same surface (a name, a colour and a
// shader kind) merge into one mesh, so a model draws in a few calls however many parts it has.
// Solid parts also get box colliders: on the model's root when they are not turned (or turned a
// quarter about y), else on a child of their own. Glass, wires and other thin parts stay out of
// the colliders, so shots pass them.
//
// The model's root stands at ground level and faces +z, as the render builders do.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/Geometry.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SurfaceKind.h"

namespace eng::scenery {

enum class Solid { No, Yes };

class ModelBuilder {
  public:
    using Surface = int;

    ModelBuilder(Engine& e, std::string name, Transform* parent = nullptr);
    // Builds onto an object that exists (a moving part, a model's child).
    explicit ModelBuilder(GameObject& root);

    // `made` is what the surface is made of, for the renderer's procedural detail.
    Surface surface(std::string name, render::Color color, render::SurfaceKind made,
                    render::ShaderKind kind = render::ShaderKind::Standard);

    // `centre` and `rotation` are in the root's space.
    ModelBuilder& box(Surface s, Vec3 size, Vec3 centre, Solid solid = Solid::Yes, Quat rotation = {});
    // Along y before `rotation`; a top radius of 0 makes a cone. Solid ones collide as their box.
    ModelBuilder& cylinder(Surface s, float radius, float height, Vec3 centre, Quat rotation = {},
                           Solid solid = Solid::No, int segments = 12, float topRadius = -1);
    ModelBuilder& sphere(Surface s, float radius, Vec3 centre, Vec3 scale = {1, 1, 1}, int segments = 12);
    ModelBuilder& mesh(Surface s, const render::Mesh& m, const render::Mat4& transform);
    // A collider with nothing drawn.
    ModelBuilder& collider(Vec3 size, Vec3 centre, Quat rotation = {});

    // Leaves every collider out: the model is only drawn (its owner makes it solid its own way).
    void drawOnly() { drawOnly_ = true; }

    GameObject& root() { return *root_; }
    // Makes one drawn child per surface that has parts (named after the surface) and returns the
    // root. The builder is spent afterwards.
    GameObject& build();

  private:
    struct Group {
        std::string name;
        render::Color color;
        render::SurfaceKind made;
        render::ShaderKind kind;
        std::shared_ptr<render::Mesh> mesh;
    };
    render::Mesh& meshOf(Surface s);

    Engine& e_;
    GameObject* root_;
    std::vector<Group> groups_;
    int colliderChildren_ = 0;
    bool drawOnly_ = false;
};

// Unit primitives shared by every model (a 1 m box, a 1 m by 1 m cylinder of n sides).
const render::Mesh& unitBox();
const render::Mesh& unitCylinder(int segments, float topRadius = 0.5f);

}  // namespace eng::scenery
