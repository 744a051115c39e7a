#include "frontend/LoadingAnimation.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace game {

void LoadingAnimation::OnEnable() {
    eng::Time::setTimeScale(1);
    InvokeRepeating("LoadNextScene", 0.001f, 0.001f);
}

void LoadingAnimation::OnDisable() {
    CancelInvoke("LoadNextScene");
}

void LoadingAnimation::LoadNextScene() {
    if (loadingBar) loadingBar->setFillAmount(loadingBar->fillAmount() + 0.001f);
}

void LoadingAnimation::ShowText() {
    ++num;
    if (num <= 100 && loadingText) loadingText->text = std::to_string(num) + "%";
}

}  // namespace game
