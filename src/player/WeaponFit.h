#pragma once
// Keeps the held rifle where the player expects it on screens narrower than 16:9. The camera's
// vertical view is fixed, so on a 4:3 tablet the same offset would put the rifle further out to the
// side, under the zoom buttons; the sideways offset shrinks with the screen's width instead.
#include "platform/core/Engine.h"

namespace game {

class WeaponFit : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "WeaponFit";
    float wideAspect = 16.f / 9.f;  // at this width to height and wider, the offset stays as built

    void Start() override;
    void LateUpdate() override;

    static void reflect(eng::TypeBuilder<WeaponFit>& b) { b.field("wideAspect", &WeaponFit::wideAspect); }

  private:
    eng::Vec3 built_{};
    float fittedAspect_ = 0;
};

}  // namespace game
