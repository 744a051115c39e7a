#pragma once
// Circles `target` about the vertical axis at `speed` degrees per second.
#include "platform/core/Engine.h"

namespace game {

class rotatearoundpl : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "rotatearoundpl";
    float speed = 0;
    eng::ObjRef target;

    void Update() override;

    static void reflect(eng::TypeBuilder<rotatearoundpl>& b) {
        b.field("speed", &rotatearoundpl::speed).ref("target", &rotatearoundpl::target);
    }
};

}  // namespace game
