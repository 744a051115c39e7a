#pragma once
// Scrolls the main texture of this object's renderer backward (a belt, clouds) at `scrollSpeed` texture
// widths per second of game time. The renderer gets its own material, so shared materials stay still.
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace game::effects {

class offset : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "offset";
    float scrollSpeed = 0.5f;
    eng::Ref<eng::render::Renderer> rend;

    void Start() override;
    void Update() override;

    static void reflect(eng::TypeBuilder<offset>& b);
};

}  // namespace game::effects
