#pragma once
// What the bot reads of a mission's scene: the targets (enemies, civilians, bombs) with their hit
// boxes, how each is moving, and the goals (triggers tagged "gameover") an enemy must not reach.
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ballistics/Ballistics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng {
class Engine;
}
namespace game {
class EnemyHealth;
}

namespace game::autoplay {

enum class TargetKind { Enemy, Civilian, Bomb };
TargetKind kindOf(const EnemyHealth& h);
// The enemy carries a bomb (a child named "bomb").
bool carriesBomb(const eng::GameObject& go);

// A living target by name (civilians "public" and bombs "Bomb" included), or with "nearest" the
// living enemy (one that counts as a kill) nearest to `from`.
EnemyHealth* findTarget(eng::Engine& e, std::string_view which, eng::Vec3 from);

// The centre of the target's hit box of that part now; nullopt when it has none.
std::optional<eng::Vec3> partCentre(const eng::GameObject& target, eng::ballistics::BodyPart part);
// The object whose receiver takes a hit on `go` (the target root), if any.
EnemyHealth* targetOf(eng::GameObject* go);

// The scene's targets (enemies, civilians, bombs; living or dead), found afresh every so many
// frames, since finding them walks every component, and kept by reference in between.
class TargetList {
  public:
    // Once a frame: the targets now.
    std::vector<EnemyHealth*> update(eng::Engine& e);
    std::vector<EnemyHealth*> current() const;
    // Looks afresh at the next update (the scene changed: a level came on).
    void refresh() { age_ = -1; }

  private:
    std::vector<eng::Ref<EnemyHealth>> refs_;
    int age_ = -1;
};

// How the targets move, from where they were in the frames seen: a velocity per target in units per
// second of game time. A target seen in one frame only is taken as still.
class MotionTracker {
  public:
    // Call once after every frame, with the scene's targets.
    void observe(eng::Engine& e, const std::vector<EnemyHealth*>& targets);
    eng::Vec3 velocity(const EnemyHealth& h) const;
    // Where a point that moves with the target will be `t` seconds of game time from now.
    eng::Vec3 predict(const EnemyHealth& h, eng::Vec3 pointNow, float t) const {
        return pointNow + velocity(h) * t;
    }
    void clear() { seen_.clear(); }

  private:
    struct Seen {
        eng::Vec3 position{};
        eng::Vec3 velocity{};
        double time = 0;
        int frames = 0;
    };
    std::unordered_map<eng::Handle, Seen> seen_;
};

// Where the goals (triggers tagged "gameover") are.
std::vector<eng::physics::Bounds> goals(eng::Engine& e);
// Seconds until a target moving at `velocity` from `at` reaches a goal, at the speed it closes in on
// the nearest point of each goal; nullopt when it closes in on none.
std::optional<float> secondsToGoal(eng::Vec3 at, eng::Vec3 velocity,
                                   const std::vector<eng::physics::Bounds>& goals);

}  // namespace game::autoplay
