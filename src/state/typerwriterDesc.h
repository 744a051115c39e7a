#pragma once
#include "state/Typewriter.h"

namespace game {

// Reveals the mission description once, on creation; one character per frame in mode 3. Pauses
// game time when done in modes 2 and 3.
class typerwriterDesc : public Typewriter {
  public:
    static constexpr std::string_view kTypeName = "typerwriterDesc";
    int storyLength = 0;  // declared; unused
    void Awake() override;
    static void reflect(eng::TypeBuilder<typerwriterDesc>& b) {
        reflectCommon(b);
        b.field("storyLength", &typerwriterDesc::storyLength);
    }

  protected:
    float characterDelay() const override;
    void endRule() override;
};

}  // namespace game
