/*
 * Takes a fixed amount off the player's health per hit and drives the blood flash, the health bar
 * and the mission failure from it. Start picks the limits and the loss from the mode and level,
 * DamagePlayer applies them, and Update fades the flash between hits. Until changeValueofBlood is
 * called, DamagePlayer returns without effect.
 */
#include "enemies/Health.h"

#include <fmt/format.h>

#include <iterator>

#include "enemies/PlayerHealth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "state/FailReason.h"
#include "state/Progress.h"

namespace game {

HealthRow healthForMode(int mode) {
    if (mode == 1) return {100, 100.f, 25.f};
    return {1, 1.f, 0.2f};
}

float healthLossPerHit(int mode, int level) {
    if (mode == 1) {
        static constexpr float kSnow[] = {1.0f,  0.3f,  0.05f, 0.05f, 0.05f, 0.05f, 0.1f,  0.1f,
                                          0.1f,  0.1f,  0.1f,  0.1f,  0.06f, 0.06f, 0.07f, 0.07f,
                                          0.07f, 0.03f, 0.06f, 0.08f, 0.09f, 0.08f, 0.08f, 0.06f,
                                          0.06f, 0.06f, 0.05f, 0.04f, 0.07f, 0.06f, 0.05f};
        // The table covers levels 0 to 30, and a level outside it costs nothing. At level 0 a hit
        // takes 1.0, so the 75 points between 100 and 25 last 75 hits.
        return level >= 0 && level < static_cast<int>(std::size(kSnow)) ? kSnow[level] : 0.f;
    }
    // Health runs from 1 down to 0.2 here, so 0.1 a hit lasts about 8 hits and 0.05 about 16. With
    // a loss of 0 the minimum is never reached.
    if (level == 24) return 0.1f;
    if (level == 37) return 0.05f;
    return 0.f;
}

void Health::Start() {
    const int mode = progress::mode();
    HealthRow row = healthForMode(mode);
    maxHealth = row.maxHealth;
    curHealth = row.curHealth;
    minHealth = row.minHealth;
    damageValNew = healthLossPerHit(mode, progress::level());
}

void Health::showBlood(bool on) {
    eng::GameObject* b = playerblood.get();
    if (!b) return;
    if (on) b->SetActive(true);
    if (auto* img = b->GetComponent<eng::ui::Image>()) {
        // Read once, before a fade has changed it; -1 means not read yet. Restoring it on every
        // call makes the next flash start at full strength.
        if (bloodAlpha_ < 0) bloodAlpha_ = img->alpha;
        img->alpha = bloodAlpha_;
        img->setEnabled(on);
    }
}

void Health::Update() {
    if (flashing_) fadeBlood();
}

void Health::fadeBlood() {
    const float age = eng::Time::time() - bloodShownAt_;
    if (age >= kBloodSeconds) {
        hideBlood();
        return;
    }
    if (eng::GameObject* b = playerblood.get())
        if (auto* img = b->GetComponent<eng::ui::Image>(); img && bloodAlpha_ >= 0)
            img->alpha = bloodAlpha_ * (1.f - age / kBloodSeconds);
}

// The amount passed in is ignored; the loss is damageValNew, fixed in Start.
void Health::DamagePlayer(float) {
    if (!isBloodDisabledAtSTART) return;
    curHealth -= damageValNew;
    const int mode = progress::mode();
    if (!gameover) {
        isshowblood = true;
        eng::Log::info("show blood");
        if (mode == 1 || (mode == 2 && progress::level() == 24)) {
            flashing_ = true;
            bloodShownAt_ = eng::Time::time();
            showBlood(true);
        }
    }
    if (auto* bar = healthBar.get()) bar->SetHealth(curHealth);
    if (curHealth <= minHealth && !gameover) {
        // Raised before the failure is reported and not lowered in this class, so later hits still
        // move the bar but cannot fail the mission again.
        gameover = true;
        auto& e = gameObject().engine();
        for (eng::GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(*enemy);
        showBlood(false);
        flashing_ = false;
        reportFailure(e, FailReason::ShotDown);
    }
    // Formatted on the stack: hits come every few frames in a fight.
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), "damage{}", curHealth);
    eng::Log::info({line.data(), line.size()});
}

void Health::hideBlood() {
    showBlood(false);
    isshowblood = false;
    flashing_ = false;
}

}  // namespace game
