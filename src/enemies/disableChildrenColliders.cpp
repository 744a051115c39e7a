/*
 * Runs once at start: it gathers the box colliders, mesh colliders and mesh renderers of the
 * object and its descendants, then destroys the colliders and turns the shadows off. Colliders of
 * other kinds stay.
 */
#include "enemies/disableChildrenColliders.h"

#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace game {

using namespace eng;

void disableChildrenColliders::Start() {
    colliders_status(false);
}

void disableChildrenColliders::colliders_status(bool flag) {
    Engine& e = gameObject().engine();
    std::vector<physics::BoxCollider*> boxes;
    gameObject().GetComponentsInChildren(boxes);
    // The list is complete before the first destroy, so the search does not run over a hierarchy
    // that is losing components.
    for (auto* b : boxes) e.destroy(*b);
    std::vector<physics::MeshCollider*> meshes;
    gameObject().GetComponentsInChildren(meshes);
    for (auto* m : meshes) e.destroy(*m);
    std::vector<render::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers);
    for (auto* r : renderers) {
        r->receiveShadows = flag;
        r->castShadows = false;
    }
}

}  // namespace game
