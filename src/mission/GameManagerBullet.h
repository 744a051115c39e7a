#pragma once
// The kill counter of a mission: counts the enemies killed against the level's target, keeps the
// HUD counter, makes the remaining enemies react, arms the bullet-time camera and reports
// completion to the mission controller. It also keeps the record of the last bullet hit.
#include <optional>

#include "platform/ballistics/Ballistics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {
class Text;
}

namespace game {

// The kill target of a level (the table of the mission rules); nullopt where the scene's value stays.
std::optional<int> killTarget(int mode, int level);

class GameManagerBullet : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "GameManagerBullet";

    int TotalEnemyKill = 0;
    int CurrentKill = 0;
    eng::Ref<eng::ui::Text> totalEnemiesTxt;
    bool isOnce = false;
    eng::ObjRef goodjobCongratulation;
    // The call-out over the cross-hair at each headshot; it shows this long in real time, so it
    // reads the same in bullet time.
    eng::ObjRef headshotPopup;
    float headshotPopupSeconds = 1.2f;
    int headshotCount = 0;  // headshots so far in this mission

    static eng::Ref<GameManagerBullet> instance;
    // The kill counter of the running scene, or null (also when `instance` was left by an engine
    // that is gone).
    static GameManagerBullet* current();
    static bool isHeadShotActive;
    // The last bullet hit (point, collider, body) and the bullet's direction, filled by the bullet
    // routine of the ballistics package.
    static eng::physics::RaycastHit Saved_Hit_Point;
    static eng::Vec3 Saved_Hit_Direction;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetKillTarget();
    void _currentkilledEnemy();
    void updateHeadshot();
    void resetHeadshotFlag() { isHeadShotActive = false; }
    bool getHeadStatus() const { return isHeadShotActive; }
    void enableGoodjobpopup();
    void disableGoodjobpopup();

    static void reflect(eng::TypeBuilder<GameManagerBullet>& b);

  private:
    void armBulletTime(bool lastBullet);
    int hitListener_ = 0;
    float headshotShownAt_ = -1;
};

}  // namespace game
