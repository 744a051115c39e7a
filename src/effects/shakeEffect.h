#pragma once
// Two switches a camera shake reads; a button clears the first to stop the shake.
#include "platform/core/Engine.h"

namespace game::effects {

class shakeEffect : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "shakeEffect";
    bool shakeEnabled = false;
    bool shakeDisabled = false;

    void enableBool();

    static void reflect(eng::TypeBuilder<shakeEffect>& b);
};

}  // namespace game::effects
