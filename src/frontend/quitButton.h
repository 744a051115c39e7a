/*
 * A component without state of its own, whose one operation is registered by name for scene wiring
 * to call.
 */
#pragma once
// Quits the application.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class quitButton : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "quitButton";
    void quit();
    static void reflect(eng::TypeBuilder<quitButton>& b) { b.op("quit", &quitButton::quit); }
};

}  // namespace game
