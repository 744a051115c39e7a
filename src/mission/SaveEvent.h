#pragma once
// Sends the analytics event `Eventname` each time its object is enabled (a cutscene or panel
// that marks a step of the player's progress).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class SaveEvent : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "SaveEvent";
    std::string Eventname;

    void OnEnable() override;

    static void reflect(eng::TypeBuilder<SaveEvent>& b) { b.field("Eventname", &SaveEvent::Eventname); }
};

}  // namespace game
