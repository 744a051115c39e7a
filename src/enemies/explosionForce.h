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

}  // namespace game
