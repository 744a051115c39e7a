#pragma once
// A mode-coin reward counter: counts the coins a training, carrier or time-trial mission earned
// into the total and then completes the level through the player object. With any other mode
// (which is every mission of this game: nothing writes the mode key it reads) it shows the balance
// unchanged and never writes the cash.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {
class Text;
}
namespace eng::audio {
class AudioSource;
}

namespace game {

class PlayerController;

class LevelCompleteReward : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelCompleteReward";

    std::vector<int> trainingModeCoins;
    std::vector<int> CarrierModeCoins;
    std::vector<int> TimeTrailModeCoins;
    int previousCoins = 0;
    int tottalCoins = 0;
    eng::Ref<eng::ui::Text> previousCoinsText;
    eng::Ref<eng::ui::Text> earndCoins;
    eng::Ref<eng::ui::Text> totalCoinsText;
    eng::Ref<eng::audio::AudioSource> coinAudioSource;
    eng::Ref<PlayerController> playerController;

    void OnEnable() override;
    bool finished() const { return finished_; }

    static void reflect(eng::TypeBuilder<LevelCompleteReward>& b);

  private:
    eng::Routine waitForCoins();
    int trainingCoins_ = 0, carrierCoins_ = 0, timeTrialCoins_ = 0;
    bool finished_ = false;
};

}  // namespace game
