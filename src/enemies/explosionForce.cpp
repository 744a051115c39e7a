#include "enemies/explosionForce.h"

#include "effects/ShotEffects.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace eng;

namespace {
// Three blasts; the explosion never picks the first, so it is the quiet fallback.
const audio::AudioClip kBlasts[3] = {{"explosion_far", 2.5f}, {"explosion_1", 2.2f}, {"explosion_2", 2.6f}};
}  // namespace

GameObject& detonate(Engine& e, Vec3 at, const Blast& b) {
    if (auto* fx = effects::ShotEffects::find(e)) fx->explosion(at, b.scale, b.burnSeconds, b.burning);
    auto batch = e.batch();
    auto& go = e.createObject("Explosion");
    go.transform().setPosition(at);
    go.AddComponent<audio::AudioSource>();
    go.AddComponent<explosionForce>([&](explosionForce& x) {
        x.radius = b.radius;
        x.power = b.power;
        x.damage = b.damage;
        x.waitTime = b.waitTime;
        x.explodeSounds = {&kBlasts[0], &kBlasts[1], &kBlasts[2]};
    });
    return go;
}

void explosionForce::Start() {
    myaudio = gameObject().GetComponent<audio::AudioSource>();
    gameObject().engine().destroy(gameObject(), waitTime);

    if (explodeSounds.size() >= 2) {
        int i = Random::range(1, static_cast<int>(explodeSounds.size()));
        if (auto* a = myaudio.get()) {
            a->pitch = 0.8f + 0.2f * Random::value();
            a->PlayOneShot(explodeSounds[static_cast<size_t>(i)]);
        }
    }

    Vec3 centre = transform().position();
    // Handles first: a "Damage" receiver may destroy colliders of the objects it is told about.
    std::vector<Ref<physics::Collider>> reached;
    for (physics::Collider* c : physics::Physics::OverlapSphere(centre, radius, physics::kAllLayers))
        reached.emplace_back(c);
    for (const auto& ref : reached) {
        physics::Collider* c = ref.get();
        if (!c) continue;
        GameObject& go = c->gameObject();
        if (auto* body = go.GetComponent<physics::Rigidbody>())
            body->AddExplosionForce(power, centre, radius, 3);
        // Once per collider: an object reached through several colliders is told several times.
        go.SendMessageUpwards("Damage", damage);
    }
}

}  // namespace game
