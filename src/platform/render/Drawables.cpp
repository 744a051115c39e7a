/*
 * Moves drawing components in and out of their engine's lists as they are enabled and disabled.
 * OnEnable passes the stamp taken at construction, so a component switched off and on again
 * returns to its old place in the list instead of going to the end. OnDisable looks the lists up
 * through find and does nothing when it gets null.
 */
#include "platform/render/Drawables.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

namespace eng::render {

namespace {
std::atomic<uint64_t> g_made{0};  // engines on other threads make components too
}

// Stamps start at 1 and are unique across threads: fetch_add returns the old value, so the first
// call gets 0 + 1. Relaxed order is enough because the number guards no other data.
uint64_t nextMadeStamp() {
    return g_made.fetch_add(1, std::memory_order_relaxed) + 1;
}

Drawables& Drawables::of(Engine& e) {
    return e.service<Drawables>();
}
Drawables* Drawables::find(const Engine& e) {
    return e.findService<Drawables>();
}

// Each kind enters its list when enabled and leaves it when disabled (destruction disables first).
void Camera::OnEnable() {
    Drawables::of(gameObject().engine()).cameras.add(this, listed_.stamp());
}
void Camera::OnDisable() {
    if (auto* d = Drawables::find(gameObject().engine())) d->cameras.remove(this);
}
void Light::OnEnable() {
    Drawables::of(gameObject().engine()).lights.add(this, listed_.stamp());
}
void Light::OnDisable() {
    if (auto* d = Drawables::find(gameObject().engine())) d->lights.remove(this);
}
void MeshRenderer::OnEnable() {
    Drawables::of(gameObject().engine()).meshes.add(this, listed_.stamp());
}
void MeshRenderer::OnDisable() {
    if (auto* d = Drawables::find(gameObject().engine())) d->meshes.remove(this);
}
void LineRenderer::OnEnable() {
    Drawables::of(gameObject().engine()).lines.add(this, listed_.stamp());
}
void LineRenderer::OnDisable() {
    if (auto* d = Drawables::find(gameObject().engine())) d->lines.remove(this);
}
void ParticleSystemRenderer::OnEnable() {
    Drawables::of(gameObject().engine()).particles.add(this, listed_.stamp());
}
void ParticleSystemRenderer::OnDisable() {
    if (auto* d = Drawables::find(gameObject().engine())) d->particles.remove(this);
}

}  // namespace eng::render
