#pragma once
// Bullet impacts heard: every hit of the engine plays the sound of the surface it struck.
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace eng::ballistics {
struct BulletHit;
}

namespace game::effects {

// Listens to every bullet hit of its engine and plays the impact of the surface hit over its own
// audio source: targets' hit boxes sound as flesh, surfaces by their material, anything else as
// hard ground. Far hits are quieter.
class ImpactSounds : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ImpactSounds";
    float fullVolumeDistance = 40.f;  // metres from the muzzle within which a hit plays at full level
    float quietest = 0.3f;            // the level of the farthest hits

    void Awake() override;
    void OnDestroy() override;
    // The clip a hit plays.
    static const eng::audio::AudioClip& clipFor(const eng::ballistics::BulletHit& h);

    static void reflect(eng::TypeBuilder<ImpactSounds>& b) {
        b.field("fullVolumeDistance", &ImpactSounds::fullVolumeDistance)
            .field("quietest", &ImpactSounds::quietest);
    }

  private:
    void onHit(const eng::ballistics::BulletHit& h);
    int listener_ = 0;
};

}  // namespace game::effects
