#pragma once
// Going through the game's screens as a player does: waits for a button to show, takes a moment
// to see it, taps it, and closes any full-screen ad that comes up in between (a tap on its close
// button). Every wait is bounded, in seconds of unscaled time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace game::autoplay {

class MenuPlayer {
  public:
    using StepFrame = std::function<void()>;
    MenuPlayer(eng::Engine& e, StepFrame frame) : engine_(e), frame_(std::move(frame)) {}

    // Taps the named button once it can be tapped; the error says why it could not within the time.
    std::optional<std::string> tap(std::string_view name, double seconds = 20);
    // Steps frames until `done` says true; false when the time ran out.
    bool waitUntil(const std::function<bool()>& done, double seconds = 20);
    // The named object is active.
    bool showing(std::string_view name) const;
    void frame();
    eng::Engine& engine() { return engine_; }

  private:
    eng::Engine& engine_;
    StepFrame frame_;
};

}  // namespace game::autoplay
