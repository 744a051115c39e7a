#pragma once
// Builds a level's objects from its data: enemies (tagged "Enemy", with their gun, path, hit boxes,
// map marker and the child layout the mission's reactions expect), civilians ("public"), bombs
// ("Bomb"), escape points (triggers tagged "gameover"), fuel barrels, chasers, tutorial arrows and
// scenery.
//
// A level root holds a LevelRoot, which builds the content the first time the root becomes active,
// so that a scene can carry every level of its mode and only the one played is ever built.
#include "content/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Engine;
}

namespace game::content {

class LevelRoot : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelRoot";
    int mode = 1;
    int index = 0;

    void Awake() override;
    bool built() const { return built_; }

    static void reflect(eng::TypeBuilder<LevelRoot>& b) {
        b.field("mode", &LevelRoot::mode)
            .field("index", &LevelRoot::index)
            .field("built", &LevelRoot::built_);
    }

  private:
    bool built_ = false;
};

// A level root named "Level" + (index + 1), inactive until the mission activates it (or active, for
// the instances made from resources).
eng::GameObject& makeLevelRoot(eng::Engine& e, int mode, int index, eng::Transform* parent, bool active);
// The content of one level under `root`.
void buildLevelContent(eng::Engine& e, eng::GameObject& root, int mode, const LevelSpec& params);

// Shared look of the enemies and their bullets.
const eng::ObjectTemplate* enemyBulletTemplate(eng::Engine& e);

}  // namespace game::content
