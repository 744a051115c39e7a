#pragma once
// Scene wiring: while this object is enabled, calls an operation of a component on another object
// after `delay` seconds and then every `rate` seconds (game time).
#include <string>

#include "platform/core/Engine.h"

namespace game {

class RepeatOnEnable : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "RepeatOnEnable";
    eng::ObjRef target;
    std::string type;  // component type name on the target
    std::string op;
    float delay = 0;
    float rate = 1;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<RepeatOnEnable>& b) {
        b.field("op", &RepeatOnEnable::op).field("rate", &RepeatOnEnable::rate);
    }

  private:
    eng::Component* receiver() const;
};

}  // namespace game
