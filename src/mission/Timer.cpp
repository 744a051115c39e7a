/*
 * Runs down the entry of the current level in a table of seconds. Start takes the time baseline,
 * and each update subtracts what has passed since the previous one and refreshes the text. When
 * nothing is left it reports the failure once and stops counting. The running flag is static, so
 * all timers share it, while the counting flag belongs to one timer.
 */
#include "mission/Timer.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "state/FailReason.h"
#include "state/Progress.h"

namespace game {

bool Timer::timerIsRunning = false;

std::string timerDisplay(float remaining) {
    // The added second keeps the last fraction from reading as zero: 0.4 left gives 1.4 and shows
    // 00:01, and 59.5 left gives 60.5 and shows 01:00.
    float t = remaining + 1.f;
    int minutes = static_cast<int>(std::floor(t / 60.f));
    int seconds = static_cast<int>(std::floor(std::fmod(t, 60.f)));
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

// Null when the table has no entry for the level; updateTime then takes the same path as for time
// that has run out.
float* Timer::current() {
    int level = progress::level();
    if (level < 0 || level >= static_cast<int>(timeRemaining.size())) return nullptr;
    return &timeRemaining[static_cast<size_t>(level)];
}

float Timer::remaining() const {
    int level = progress::level();
    if (level < 0 || level >= static_cast<int>(timeRemaining.size())) return 0.f;
    return timeRemaining[static_cast<size_t>(level)];
}

void Timer::Start() {
    timerIsRunning = true;
    counting_ = true;
    // Without this baseline the first update would subtract all the game time that passed before
    // the timer started.
    countedUntil_ = eng::Time::time();
}

void Timer::Update() {
    if (counting_) updateTime();
}

void Timer::updateTime() {
    if (!timerIsRunning || !counting_) return;
    const float now = eng::Time::time();
    const float elapsed = now - countedUntil_;
    countedUntil_ = now;
    float* left = current();
    // The update that crosses zero still ends here: 0.01 left minus 0.02 gives -0.01, shown as
    // 00:00, and the next update reports the failure.
    if (left && *left > 0) {
        *left -= elapsed;
        if (auto* t = timeText.get()) {
            t->text = timerDisplay(*left);
            t->color = {1, 0, 0};
        }
        return;
    }
    eng::Log::info("Time has run out!");
    // Cleared before the report, so a call back into updateTime returns at once and the failure is
    // not reported twice.
    counting_ = false;
    reportFailure(gameObject().engine(), FailReason::TimeRanOut);
    if (left) *left = 0;
    timerIsRunning = false;
}

void Timer::reflect(eng::TypeBuilder<Timer>& b) {
    b.op("updateTime", &Timer::updateTime)
        .field("remaining", eng::ValueKind::Float, [](const Timer& t) { return eng::Value(t.remaining()); })
        .field("timerIsRunning", eng::ValueKind::Bool,
               [](const Timer&) { return eng::Value(timerIsRunning); })
        .ref("timeText", &Timer::timeText);
}

}  // namespace game
