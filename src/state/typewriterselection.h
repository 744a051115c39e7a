#pragma once
#include "state/Typewriter.h"

namespace game {

// Reveals its text 0.1 s after each enable, fast; no end rule.
class typewriterselection : public Typewriter {
  public:
    static constexpr std::string_view kTypeName = "typewriterselection";
    void OnEnable() override;
    static void reflect(eng::TypeBuilder<typewriterselection>& b) { reflectCommon(b); }

  protected:
    float characterDelay() const override { return 0.0008f; }
};

}  // namespace game
