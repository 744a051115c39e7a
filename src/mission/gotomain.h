#pragma once
// Returns to the main menu.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class gotomain : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "gotomain";
    void mainmenu();
    static void reflect(eng::TypeBuilder<gotomain>& b) { b.op("mainmenu", &gotomain::mainmenu); }
};

}  // namespace game
