/*
 * Waits for and taps menu buttons by name, running the game frame by frame and closing full-screen
 * ads that get in the way. Time limits are in unscaled seconds.
 */
#include "autoplay/MenuPlayer.h"

#include <fmt/format.h>

#include "autoplay/Aim.h"
#include "platform/core/Engine.h"

namespace game::autoplay {

namespace {
// Frames a player takes to see a button before tapping it.
constexpr int kReactionFrames = 24;
}  // namespace

void MenuPlayer::frame() {
    frame_();
}

bool MenuPlayer::showing(std::string_view name) const {
    eng::GameObject* go = engine_.find(name);
    return go && go->activeInHierarchy();
}

// The condition is tested before the clock, so one that already holds costs no frame.
bool MenuPlayer::waitUntil(const std::function<bool()>& done, double seconds) {
    const double until = engine_.time().unscaledTime + seconds;
    while (!done()) {
        if (engine_.time().unscaledTime > until) return false;
        // The ad tap's down and up fall in successive frames, hence the extra one.
        if (closeFullScreenAd(engine_)) frame();
        frame();
    }
    return true;
}

// A refused tap is tried again each frame until the time is up, and the last refusal becomes the
// reason.
std::optional<std::string> MenuPlayer::tap(std::string_view name, double seconds) {
    const double until = engine_.time().unscaledTime + seconds;
    int seen = 0;
    std::optional<std::string> why;
    while (engine_.time().unscaledTime <= until) {
        if (closeFullScreenAd(engine_)) {
            seen = 0;
        } else {
            // Tappable now? (A tap that reaches nothing changes nothing, so trying is safe.)
            why = seen >= kReactionFrames ? tapButton(name) : std::nullopt;
            if (seen >= kReactionFrames && !why) {
                frame();
                return std::nullopt;
            }
            eng::GameObject* go = engine_.find(name);
            // Counts consecutive frames in view; a button that disappears starts again from zero.
            seen = go && go->activeInHierarchy() ? seen + 1 : 0;
        }
        frame();
    }
    return why ? why : std::optional<std::string>(fmt::format("\"{}\" did not show in {} s", name, seconds));
}

}  // namespace game::autoplay
