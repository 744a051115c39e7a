#pragma once
// Strips an object and its descendants of their box and mesh colliders and switches their shadow
// casting off (a dressed-up prop that must not block bullets or cost shadows).
#include "platform/core/Engine.h"

namespace game {

class disableChildrenColliders : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "disableChildrenColliders";

    void Start() override;
    // Shadow receiving follows `flag`; the colliders go and shadow casting is off either way.
    void colliders_status(bool flag);

    static void reflect(eng::TypeBuilder<disableChildrenColliders>& b) {
        b.op("colliders_status", &disableChildrenColliders::colliders_status);
    }
};

}  // namespace game
