#pragma once
// Keeps the object looking at `maincamera` (name plates, sprites).
#include "platform/core/Engine.h"

namespace game {

class facecamera : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "facecamera";
    eng::ObjRef maincamera;

    void Update() override;

    static void reflect(eng::TypeBuilder<facecamera>& b) { b.ref("maincamera", &facecamera::maincamera); }
};

}  // namespace game
