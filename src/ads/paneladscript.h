#pragma once
// A marker component of the ad panels in the scenes; it has no behaviour of its own.
#include "platform/core/Component.h"

namespace game {

class paneladscript : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "paneladscript";
    void Start() override;
    void Update() override;
};

}  // namespace game
