/*
 * Subscribes to the ballistics world while the component lives and answers a hit with one clip.
 * clipFor picks the clip from what was struck, and onHit sets its level from the distance.
 */
#include "effects/ImpactSounds.h"

#include <algorithm>

#include "effects/MaterialType.h"
#include "media/sound/Sounds.h"
#include "platform/ballistics/Ballistics.h"

namespace game::effects {

namespace {
const effects::MaterialType* materialOf(eng::GameObject* go) {
    // The marker may sit on a parent of the collider's object, so the nearest one up the hierarchy
    // wins.
    for (eng::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (auto* m = t->gameObject().GetComponent<effects::MaterialType>()) return m;
    return nullptr;
}
}  // namespace

const eng::audio::AudioClip& ImpactSounds::clipFor(const eng::ballistics::BulletHit& h) {
    using effects::MaterialTypeEnum;
    eng::GameObject* go = h.hit.gameObject.get();
    // Hit boxes come first, so a target sounds as flesh even if it also carries a MaterialType.
    if (eng::ballistics::findHitbox(go)) return sounds::kImpactFlesh;
    const effects::MaterialType* m = materialOf(go);
    if (!m) return sounds::kImpactHard;
    switch (m->TypeOfMaterial) {
        case MaterialTypeEnum::Metall:
            return sounds::kImpactMetal;
        case MaterialTypeEnum::Folliage:
        case MaterialTypeEnum::Wood:
        case MaterialTypeEnum::Dirt:
            return sounds::kImpactSoft;
        case MaterialTypeEnum::Glass:
            return sounds::kImpactGlass;
        case MaterialTypeEnum::Water:
            return sounds::kImpactWater;
        case MaterialTypeEnum::Plaster:
        case MaterialTypeEnum::Rock:
        case MaterialTypeEnum::Brick:
        case MaterialTypeEnum::Concrete:
            break;
    }
    return sounds::kImpactHard;
}

void ImpactSounds::Awake() {
    listener_ = eng::ballistics::BallisticsWorld::of(gameObject().engine())
                    .addHitListener([this](const eng::ballistics::BulletHit& h) { onHit(h); });
}

void ImpactSounds::OnDestroy() {
    // find() may give null, unlike of() in Awake, so a world that is already gone is left alone.
    if (auto* w = eng::ballistics::BallisticsWorld::find(gameObject().engine()))
        w->removeHitListener(listener_);
}

void ImpactSounds::onHit(const eng::ballistics::BulletHit& h) {
    auto* src = gameObject().GetComponent<eng::audio::AudioSource>();
    if (!src || !enabled()) return;
    const float d = std::max(h.hit.distance, 1.f);
    // With the defaults a hit at 100 m plays at 40 / 100 = 0.4, and one at 200 m is raised from
    // 0.2 to 0.3. The min keeps the lower bound from passing the upper one, which std::clamp does
    // not allow.
    const float level = std::clamp(fullVolumeDistance / d, std::min(quietest, 1.f), 1.f);
    src->PlayOneShot(&clipFor(h), level);
}

}  // namespace game::effects
