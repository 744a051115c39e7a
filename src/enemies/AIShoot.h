#pragma once
// An enemy's gun. Off until the alert switches it on; then, every physics step, it turns toward
// its target and fires a bullet every `shootFreq` seconds. A target that once leaves `range` is
// dropped for good. Each shot shows the muzzle flash for `kFlashSeconds`.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class AIShoot : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "AIShoot";
    enum class ShootingDifficulty { Easy = 0, Medium = 1, Hard = 2 };
    static constexpr float kFlashSeconds = 0.06f;

    ShootingDifficulty _ShootingDifficulty = ShootingDifficulty::Easy;
    float shootPower = 1;
    float shootFreq = 1;
    float RotateSpeed = 1;  // radians per second
    float cd = 0;
    float range = 100;
    float distance = 0;
    float currestClosetDis = 0;
    const eng::ObjectTemplate* bulletTemplate = nullptr;
    eng::ObjRef shootPoint;
    eng::ObjRef target;
    eng::ObjRef muzzlefalsh;
    bool isFireStart = false;

    float errorRangeX() const { return errorRange; }
    float errorRangeY() const { return errorRange1; }
    int damage() const { return playerDamage; }

    void Start() override;
    void FixedUpdate() override;
    void hideFlash();

    static void reflect(eng::TypeBuilder<AIShoot>& b);

  private:
    void shoot();
    void applyDifficulty();
    float errorRange = 0;
    float errorRange1 = 0;
    int playerDamage = 0;
};

}  // namespace game
