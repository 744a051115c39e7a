#pragma once
// The fuel barrels and the chasers of a level: what the level builder adds around the enemies
// package's barrel and chaser so that they play a part in a mission.
#include "content/LevelData.h"
#include "platform/ballistics/Ballistics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Engine;
}

namespace game {
class GameController;
}

namespace game::content {

// Turns a bullet hit on its object into the "Damage" message (the bullet's damage), for targets
// such as the fuel barrel that know damage but not bullets.
class ShotDamage : public eng::Component, public eng::ballistics::BulletReceiver {
  public:
    static constexpr std::string_view kTypeName = "ShotDamage";
    void OnBulletHit(const eng::ballistics::BulletHit& hit) override;
    static void reflect(eng::TypeBuilder<ShotDamage>&) {}
};

// Holds a chaser until play starts (the player's camera is on and the mission has no outcome yet),
// and stops it for good when it dies.
class ChaseWhenPlaying : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ChaseWhenPlaying";
    void Awake() override;
    void Update() override;
    bool chasing() const { return chasing_; }
    static void reflect(eng::TypeBuilder<ChaseWhenPlaying>& b) {
        b.field("chasing", eng::ValueKind::Bool,
                [](const ChaseWhenPlaying& c) { return eng::Value(c.chasing()); });
    }

  private:
    void hold(bool chase);
    bool chasing_ = true;
    eng::Ref<GameController> controller_;  // found on first use
};

// Under `root`: the level's barrels, and when it has chasers, the ground's navigation mesh, the
// goal at the foot of the tower (a "gameover" trigger) and the chasers, each a shootable enemy.
void buildHazards(eng::Engine& e, eng::GameObject& root, int mode, const LevelSpec& params);

}  // namespace game::content
