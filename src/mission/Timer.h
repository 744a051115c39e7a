#pragma once
// The mission timer of the timed scenes: counts the level's time down and fails the mission when
// it runs out. The display reads minutes and seconds, in red.
//
// The clock takes off the game time that passed since it last counted, every frame, so it keeps
// real seconds at any frame rate (a fixed step per call would run slow whenever frames and calls
// do not line up) and stands still while the game is paused.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {
class Text;
}

namespace game {

// "{0:00}:{1:00}" of the minutes and seconds of remaining + 1 seconds.
std::string timerDisplay(float remaining);

class Timer : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "Timer";

    std::vector<float> timeRemaining;  // seconds, per level index
    static bool timerIsRunning;
    eng::Ref<eng::ui::Text> timeText;

    void Start() override;
    void Update() override;
    void updateTime();
    float remaining() const;

    static void reflect(eng::TypeBuilder<Timer>& b);

  private:
    float* current();
    float countedUntil_ = 0;  // the game time the clock has counted up to
    bool counting_ = false;
};

}  // namespace game
