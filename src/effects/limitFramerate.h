#pragma once
// Caps the frame rate for the whole run when its scene starts (the start-up scene carries it).
#include "platform/core/Engine.h"

namespace game::effects {

class limitFramerate : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "limitFramerate";
    int32_t fps = 60;

    void Awake() override;

    static void reflect(eng::TypeBuilder<limitFramerate>& b);
};

}  // namespace game::effects
