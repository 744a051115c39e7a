#pragma once
// Fills the loading bar a little at a time while enabled, and can count a percentage label up to
// 100.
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

    void OnEnable() override;
    void OnDisable() override;
    void LoadNextScene();
    void ShowText();

    static void reflect(eng::TypeBuilder<LoadingAnimation>& b) {
        b.op("LoadNextScene", &LoadingAnimation::LoadNextScene).op("ShowText", &LoadingAnimation::ShowText);
        b.field("num", &LoadingAnimation::num).ref("loadingText", &LoadingAnimation::loadingText);
        b.field("fillAmount", eng::ValueKind::Float, [](const LoadingAnimation& l) -> eng::Value {
            return l.loadingBar ? l.loadingBar->fillAmount() : 0.f;
        });
    }
};

}  // namespace game
