#pragma once
// The mission timer of the timed scenes: counts the level's time down and fails the mission when
// it runs out. The display reads minutes and seconds, in red.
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
    void updateTime();
    float remaining() const;

    static void reflect(eng::TypeBuilder<Timer>& b);

  private:
    float* current();
};

}  // namespace game
