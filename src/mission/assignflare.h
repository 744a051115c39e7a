#pragma once
// A second after its object first becomes active, a light on that object takes its lens flare's
// flare (when the object has both), once.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class assignflare : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "assignflare";
    bool isCallOnce = false;  // set once the flare has been handed over

    void Start() override;
    void assign_flare();

    static void reflect(eng::TypeBuilder<assignflare>& b) {
        b.field("isCallOnce", &assignflare::isCallOnce).op("assign_flare", &assignflare::assign_flare);
    }
};

}  // namespace game
