#pragma once
// Plays the star sound each time its object is enabled (the stars of the completion panel).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::audio {
class AudioSource;
}

namespace game {

class playstarsound : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "playstarsound";
    eng::Ref<eng::audio::AudioSource> starmp3;

    void OnEnable() override;

    static void reflect(eng::TypeBuilder<playstarsound>&) {}
};

}  // namespace game
