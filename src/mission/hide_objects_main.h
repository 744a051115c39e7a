#pragma once
// Switches every object of `main_objects` off when first active.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class hide_objects_main : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "hide_objects_main";
    std::vector<eng::ObjRef> main_objects;

    void Start() override;

    static void reflect(eng::TypeBuilder<hide_objects_main>&) {}
};

}  // namespace game
