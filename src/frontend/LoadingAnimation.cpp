#include "frontend/LoadingAnimation.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace game {

void LoadingAnimation::OnEnable() {
    eng::Time::setTimeScale(1);
    due_ = 0;
}

void LoadingAnimation::Update() {
    if (stepSeconds <= 0) return;
    due_ += eng::Time::deltaTime();
    // Once the bar is full the steps change nothing, so a long frame does not loop for them.
    while (due_ >= stepSeconds && loadingBar && loadingBar->fillAmount() < 1.f) {
        due_ -= stepSeconds;
        LoadNextScene();
    }
    if (!loadingBar || loadingBar->fillAmount() >= 1.f) due_ = 0;
}

void LoadingAnimation::LoadNextScene() {
    if (loadingBar) loadingBar->setFillAmount(loadingBar->fillAmount() + 0.001f);
}

void LoadingAnimation::ShowText() {
    ++num;
    if (num <= 100 && loadingText) loadingText->text = std::to_string(num) + "%";
}

}  // namespace game
