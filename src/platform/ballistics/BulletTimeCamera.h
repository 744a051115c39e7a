#pragma once
// The bullet-time camera. Armed with the last-bullet effect, the next shot that will kill plays in
// slow motion: a camera rides behind the bullet to its target, holds on the impact, then hands
// back. Armed with the simpler effect, every killing shot ends in a short slow-motion beat on the
// impact. The time scale the effect changed is always put back: when the effect ends, when it is
// cut short, when its object goes away; and if something else (a pause) changed the time scale
// meanwhile, that change is left alone.
#include <string>
#include <vector>

#include "platform/ballistics/Ballistics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ballistics {

class BulletTimeCamera : public Component {
  public:
    static constexpr std::string_view kTypeName = "BulletTimeCamera";
    enum class Effect { None = 0, LastBullet = 1, Simple = 2 };
    enum class Phase { Idle, Following, Impact, Beat };

    ObjRef followCamera;                   // the camera object that rides the bullet; off while idle
    std::vector<ObjRef> hideWhileRunning;  // HUD parts hidden during the ride
    std::vector<std::string> effectNames{"BulletCam",   "BehindBullet", "SideBullet", "FrontBullet",
                                         "OrbitImpact", "TopDown",      "ImpactZoom", "KillCam"};

    float followScale = 0.06f;    // time scale while the bullet flies
    float minRideSeconds = 0.8f;  // real seconds a ride lasts at least; the scale adapts
    float maxRideSeconds = 2.5f;
    float impactScale = 0.25f;
    float impactHoldSeconds = 0.9f;  // real seconds
    float beatScale = 0.3f;
    float beatSeconds = 0.4f;  // real seconds
    float followDistance = 1.4f;
    float followHeight = 0.25f;
    float followSide = 0.35f;
    float safetySeconds = 8.f;  // real seconds after which any effect is cut short

    void armLastBullet() { armed_ = Effect::LastBullet; }
    void armSimple() { armed_ = Effect::Simple; }
    void disarm() { armed_ = Effect::None; }
    Effect armed() const { return armed_; }
    Phase phase() const { return phase_; }
    bool running() const { return phase_ != Phase::Idle; }
    std::string effectName(int index) const;

    // The rifle reports each bullet it fires.
    void shotFired(BulletId id, const BulletSpec& params);
    // Ends any effect now, putting the time scale back.
    void cutShort();

    static BulletTimeCamera* inScene(Engine& e);
    static bool anyRunning(Engine& e);

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void reflect(TypeBuilder<BulletTimeCamera>& b);

  private:
    void begin(Phase p, float scale);
    void setScale(float scale);
    void finish();
    void placeCamera(Vec3 at, Vec3 dir);
    void landed(BulletId id, const BulletHit* hit);

    Effect armed_ = Effect::None;
    Phase phase_ = Phase::Idle;
    BulletId followed_ = 0;
    bool beatOnLanding_ = false;
    BulletId beatBullet_ = 0;
    float savedScale_ = 1;
    float ourScale_ = -1;   // the scale this effect set; -1 while it has set none
    float phaseStart_ = 0;  // unscaled time
    float effectStart_ = 0;
    Vec3 impactPoint_{};
    Vec3 impactDir_{};
    int landListener_ = 0;
    std::vector<bool> hidden_;
};

}  // namespace eng::ballistics
