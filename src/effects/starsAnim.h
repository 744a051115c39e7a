#pragma once
// Shows a row of stars one after another, `delay` seconds apart, each time its object is enabled
// (the level-complete panel's rating). The first star is hidden again on every restart; the scene
// hides the others before the first run.
#include <vector>

#include "platform/core/Engine.h"

namespace game::effects {

class starsAnim : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "starsAnim";
    std::vector<eng::ObjRef> starFX;
    int32_t ea = 0;         // stars to show
    int32_t currentEa = 0;  // the next star
    float delay = 0;
    float currentDelay = 0;
    bool isEnd = false;
    int32_t idStar = 0;
    // The instance enabled last.
    static eng::Ref<starsAnim> myStarFxController;

    void Reset();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void reflect(eng::TypeBuilder<starsAnim>& b);
};

}  // namespace game::effects
