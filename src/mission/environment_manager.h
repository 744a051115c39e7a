#pragma once
// Per-level scenery: when first active, the current level's entry of `TotalLevels` switches its
// `objectsToHide` off, then its `objectsToShow` on.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

// What one level hides and shows (a plain record).
struct hideObject {
    std::vector<eng::ObjRef> objectsToHide;
    std::vector<eng::ObjRef> objectsToShow;
};

class environment_manager : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "environment_manager";
    std::vector<hideObject> TotalLevels;  // per level index

    void Start() override;

    static void reflect(eng::TypeBuilder<environment_manager>&) {}
};

}  // namespace game
