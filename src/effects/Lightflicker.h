#pragma once
// A light whose intensity wanders between two bounds with smooth noise (a lamp, a fire). Each
// instance starts at its own place in the noise so neighbouring lights do not flicker in step.
#include "platform/core/Engine.h"
#include "platform/render/Light.h"

namespace game::effects {

class Lightflicker : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "Lightflicker";
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    eng::Ref<eng::render::Light> mylight;
    float randomintensity = 0;  // where this light reads the noise

    void Start() override;
    void Update() override;

    static void reflect(eng::TypeBuilder<Lightflicker>& b);
};

}  // namespace game::effects
