#pragma once
// The foot soldier's body-turn companion; the controller tells it when the soldier is on a
// ladder, where the body must keep facing the ladder.
#include "platform/core/Engine.h"

namespace game {

class playerrotate : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "playerrotate";
    bool climb = false;

    static void reflect(eng::TypeBuilder<playerrotate>& b) { b.field("climb", &playerrotate::climb); }
};

}  // namespace game
