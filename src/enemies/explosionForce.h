#pragma once
// An explosion: plays one of its sounds, pushes every rigid body near it away and upward, sends
// "Damage" to everything it reaches, and removes itself after `waitTime` seconds.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

class explosionForce : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "explosionForce";
    float radius = 5;
    float power = 200;
    float waitTime = 5;
    float damage = 150;
    std::vector<const eng::audio::AudioClip*> explodeSounds;  // index 0 is never picked

    void Start() override;

    static void reflect(eng::TypeBuilder<explosionForce>& b) {
        b.field("radius", &explosionForce::radius)
            .field("power", &explosionForce::power)
            .field("waitTime", &explosionForce::waitTime)
            .field("damage", &explosionForce::damage);
    }

  private:
    eng::Ref<eng::audio::AudioSource> myaudio;
};

// What a blast is: the explosion's reach and push, and how large its fire, smoke and debris are.
struct Blast {
    float radius = 5, power = 200, damage = 150, waitTime = 5;
    float scale = 1;                     // of the fire, smoke and debris (a barrel's is 1)
    float burnSeconds = -1;              // how long its fire burns; negative: the effects' default
    eng::GameObject* burning = nullptr;  // what the fire stays on
};
// Sets off a blast at `at` (the base of what explodes): its fire, smoke and debris, and an
// explosion object with explosionForce that plays a blast sound, pushes rigid bodies away and sends
// "Damage" to what it reaches, so explosives near each other go up in a chain.
eng::GameObject& detonate(eng::Engine& e, eng::Vec3 at, const Blast& blast = {});

}  // namespace game
