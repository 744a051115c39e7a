#pragma once
// Turns off specular highlights on every mesh under this object (matte snow, cloth, dull paint).
// Each renderer is given its own material first, so other objects sharing the asset keep theirs.
#include "platform/core/Engine.h"

namespace game::effects {

class offreflection : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "offreflection";

    void Start() override;
};

}  // namespace game::effects
