#pragma once
// Plays one mission as a player does, from the gameplay scene's first frame to its outcome: past the
// cutscene (its skip button), the mission dialog (its OK) and the first mission's tutorial pages,
// then shoots the mission's targets with the touch pads, the zoom buttons and the fire and reload
// buttons, by the mission's rules: never a shot that could hit a civilian or a bomb, enemies that
// are running for a goal (runners, chasers) first, bomb carriers next (hitting one keeps the others
// from being alerted), then still runners before they start, then the rest nearest the view first.
//
// It reads the scene to decide (where the targets are and how they move, what stands in the way,
// where a bullet would go) and changes nothing but through those controls.
#include <functional>
#include <string>
#include <vector>

#include "autoplay/Aim.h"
#include "autoplay/Failure.h"
#include "autoplay/Targets.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/GameObject.h"

namespace eng {
class Engine;
}
namespace game {
class EnemyHealth;
class GameController;
}  // namespace game

namespace game::autoplay {

struct MissionResult {
    int mode = 0, level = 0;  // the level as the player sees it, from 1
    bool won = false;
    std::string why;         // when not won: which reporter failed it, or why the bot gave up
    double playSeconds = 0;  // game time from the dialog's OK to the outcome
    double realSeconds = 0;  // unscaled time from the scene's first frame to the end
    int frames = 0;
    int shots = 0, hits = 0, headshots = 0, kills = 0;
    int cash = 0;  // paid for the mission
};

struct BotOptions {
    double maxPlaySeconds = 600;  // the bot gives up after this much play without an outcome
    double stuckSeconds = 90;     // ... or after this long without a shot it could fire
};

class MissionBot {
  public:
    using StepFrame = std::function<void()>;
    MissionBot(eng::Engine& e, StepFrame frame, BotOptions options = {});
    ~MissionBot();
    MissionBot(const MissionBot&) = delete;
    MissionBot& operator=(const MissionBot&) = delete;

    // Plays the mission of the gameplay scene that has just loaded.
    MissionResult play();

  private:
    struct Candidate;
    bool startMission();
    void playFrame();
    void finish(MissionResult& r);
    void chooseTarget();
    bool aimAndFire(EnemyHealth& target);
    void reloadIfIdle();
    std::string whyNoShot() const;
    void step();

    eng::Engine& engine_;
    StepFrame frame_;
    BotOptions options_;
    AimControl aim_;
    TargetList targets_;
    MotionTracker motion_;
    eng::Ref<GameController> controller_;
    eng::Ref<EnemyHealth> target_;
    eng::ballistics::BodyPart part_ = eng::ballistics::BodyPart::Head;
    bool headGivenUp_ = false;          // the head of this target would not take a shot: the body
    std::vector<eng::Handle> skipped_;  // targets passed over until the next choice
    std::vector<eng::physics::Bounds> goals_;
    int framesOnTarget_ = 0;
    int framesSinceChoice_ = 0;
    int framesSinceShot_ = 0;
    int frames_ = 0;
    int shots_ = 0, hits_ = 0, headshots_ = 0;
    int listener_ = 0;
    std::string lastObstacle_;
    FailureWatch failure_;
};

}  // namespace game::autoplay
