#pragma once
// A button that opens a web address (a store page, a site) with the system's handler.
#include <string>

#include "platform/core/Engine.h"

namespace game::effects {

class assetUrl : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "assetUrl";
    std::string link;

    void url();

    static void reflect(eng::TypeBuilder<assetUrl>& b);
};

}  // namespace game::effects
