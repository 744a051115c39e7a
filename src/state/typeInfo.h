#pragma once
#include "state/Typewriter.h"

namespace game {

// Reveals its text each time it is enabled, hides the next button meanwhile, and pauses game time
// when done.
class typeInfo : public Typewriter {
  public:
    static constexpr std::string_view kTypeName = "typeInfo";
    void Awake() override;
    void OnEnable() override;
    static void reflect(eng::TypeBuilder<typeInfo>& b) { reflectCommon(b); }

  protected:
    float characterDelay() const override { return 0.005f; }
    void onStart() override;
    void endRule() override;
};

}  // namespace game
