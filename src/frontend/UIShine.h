#pragma once
// A light sweep across a button that invites a tap: a highlight that runs across the widget every
// `period` seconds while the component is enabled.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class UIShine : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "UIShine";
    float period = 1.5f;  // seconds per sweep
    float width = 0.25f;  // of the widget's width
    // Where the highlight is, 0 (left edge) to 1 (right edge).
    float position() const { return phase_; }

    void OnEnable() override { phase_ = 0; }
    void Update() override;

    static void reflect(eng::TypeBuilder<UIShine>& b) { b.field("period", &UIShine::period); }

  private:
    float phase_ = 0;
};

}  // namespace game
