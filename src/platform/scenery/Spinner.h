#pragma once
// Turns its object about one of its local axes at a steady rate: rotors, propellers, radar dishes.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng::scenery {

class Spinner : public Component {
  public:
    static constexpr std::string_view kTypeName = "Spinner";
    Vec3 axis{0, 1, 0};
    float degreesPerSecond = 720;

    void Update() override;

    static void reflect(TypeBuilder<Spinner>& b) { b.field("degreesPerSecond", &Spinner::degreesPerSecond); }
};

}  // namespace eng::scenery
