#pragma once
// Fills the loading bar a little at a time while enabled, and can count a percentage label up to
// 100. The bar takes one step of 0.001 every `stepSeconds` of game time, as many as are due in a
// frame, so it fills in 1000 steps at any frame rate.
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class LoadingAnimation : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "LoadingAnimation";
    eng::Ref<eng::ui::Image> loadingBar;
    eng::Ref<eng::ui::Text> loadingText;
    int num = 0;
    float stepSeconds = 0.001f;

    void OnEnable() override;
    void Update() override;
    void LoadNextScene();
    void ShowText();

    static void reflect(eng::TypeBuilder<LoadingAnimation>& b) {
        b.op("LoadNextScene", &LoadingAnimation::LoadNextScene).op("ShowText", &LoadingAnimation::ShowText);
        b.field("num", &LoadingAnimation::num).ref("loadingText", &LoadingAnimation::loadingText);
        b.field("stepSeconds", &LoadingAnimation::stepSeconds);
        b.field("fillAmount", eng::ValueKind::Float, [](const LoadingAnimation& l) -> eng::Value {
            return l.loadingBar ? l.loadingBar->fillAmount() : 0.f;
        });
    }

  private:
    float due_ = 0;  // game time since the last step
};

}  // namespace game
