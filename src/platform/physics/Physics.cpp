/*
 * Implements the static physics calls by forwarding them to the world of whichever engine is
 * current at the call, and keeps the table of layer names. That table is shared by the whole
 * process, while gravity, the trigger setting and the ignored layer pairs belong to a world. A
 * name stands for a bit position from 0 to 31, and query masks are built from those bits.
 */
#include "platform/physics/Physics.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/World.h"

namespace eng::physics {

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody.get()) return &rb->transform();
    if (GameObject* go = gameObject.get()) return &go->transform();
    return nullptr;
}

// ------------------------------------------------------------------ layers

namespace {

std::array<std::string, 32>& layerNames() {
    // Built on first use, so it is ready whatever the order of static initialisation. Slot 3 and
    // those above 5 start empty.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

bool builtIn(int layer) {
    return layer <= 5 && layer != 3;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    auto& n = layerNames();
    for (int i = 0; i < 32; ++i)
        if (n[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return layerNames()[size_t(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // "Default" and "Water" give 1 << 0 | 1 << 4 = 17. Layer 31 sets the sign bit, so a valid mask
    // can be negative.
    for (auto name : names)
        if (int l = NameToLayer(name); l >= 0) mask |= 1 << l;
    return mask;
}

bool LayerMask::Define(int layer, std::string_view name) {
    if (layer < 0 || layer > 31 || builtIn(layer) || name.empty()) return false;
    // A layer may be renamed or given its present name again, but no two layers share a name, so
    // NameToLayer has one answer.
    if (int at = NameToLayer(name); at >= 0 && at != layer) return false;
    layerNames()[size_t(layer)] = std::string(name);
    return true;
}

// ------------------------------------------------------------------ facade

namespace {
World& current() {
    return World::of(Engine::current());
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction q) {
    return current().raycast(origin, direction, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return current().raycastAll(origin, direction, maxDistance, layerMask, q);
}

std::optional<RaycastHit> Physics::Linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggerInteraction q) {
    Vec3 d = end - start;
    float len = d.magnitude();
    // A segment without length has no direction, and the division below would be by zero.
    if (len <= 0) return std::nullopt;
    // The unit direction makes len the real limit: from (0,0,0) to (0,0,4) this casts along
    // (0,0,1) for 4 units.
    return current().raycast(start, d / len, len, layerMask, q);
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              int layerMask, QueryTriggerInteraction q) {
    return current().sphereCast(origin, radius, direction, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return current().overlapSphere(center, radius, layerMask, q);
}

Vec3 Physics::gravity() {
    return current().gravity();
}
void Physics::setGravity(Vec3 g) {
    current().setGravity(g);
}
bool Physics::queriesHitTriggers() {
    return current().queriesHitTriggers;
}
void Physics::setQueriesHitTriggers(bool on) {
    current().queriesHitTriggers = on;
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    current().ignoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return current().layerCollisionIgnored(a, b);
}
void Physics::SyncTransforms() {
    current().syncTransforms();
}

}  // namespace eng::physics
