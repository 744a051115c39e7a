#pragma once
// Vehicles that live with a scene part: all `cars` on while this is enabled, all off when it is
// disabled.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class activate_cars : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "activate_cars";
    std::vector<eng::ObjRef> cars;

    void OnEnable() override { setAll(true); }
    void OnDisable() override { setAll(false); }

    static void reflect(eng::TypeBuilder<activate_cars>&) {}

  private:
    void setAll(bool on);
};

}  // namespace game
