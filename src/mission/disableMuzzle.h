#pragma once
// On a muzzle flash object: when it first comes on, it goes off again after 0.1 s in the snow mode
// and at once in the city modes.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class disableMuzzle : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "disableMuzzle";
    static constexpr float kSnowDelay = 0.1f;

    void Start() override;
    void disableMuzle();

    static void reflect(eng::TypeBuilder<disableMuzzle>& b) {
        b.op("disableMuzle", &disableMuzzle::disableMuzle);
    }
};

}  // namespace game
