#pragma once
// Sets several dispersal effects off one after another: when enabled it enables its list at a fixed
// interval; when disabled it disables them all at once.
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace game::effects {

class dispersePixels;

class dispersePixelsInitiator : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "dispersePixelsInitiator";
    float executionInterval = 0.01f;
    std::vector<eng::Ref<dispersePixels>> dispersePixelsObjects;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<dispersePixelsInitiator>& b);

  private:
    eng::Routine enableAfter(eng::Ref<dispersePixels> d, float delay);
};

}  // namespace game::effects
