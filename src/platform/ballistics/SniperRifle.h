#pragma once
// A sniper rifle: fires ballistic bullets from its aim point (the scoped camera) along the view,
// at most once per `fireInterval`, from a magazine that reloads when empty or on request. A shot
// kicks the weapon model back (recovering by itself), flashes the muzzle, plays its sound and tells
// the bullet-time camera about the bullet.
//
// With `autoRange` the rifle raises its aim by the drop to whatever is under the cross-hair, so a
// still target is hit where the cross-hair sits; moving targets still need a lead.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ballistics/Ballistics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace eng::audio {
class AudioSource;
}

namespace eng::ballistics {

class SniperRifle : public Component {
  public:
    static constexpr std::string_view kTypeName = "SniperRifle";

    std::string weaponName;
    float damage = 100;
    float muzzleVelocity = 450;  // units per second
    float fireInterval = 0.9f;   // seconds between shots (bolt cycle)
    int magazineSize = 5;
    float reloadTime = 1.8f;
    float hipSpreadDegrees = 1.2f;  // cone of a shot at zoom level 0
    float scopedSpreadDegrees = 0;
    float impulse = 4.f;
    bool autoRange = true;
    float maxRange = 1500;
    int layerMask = physics::kDefaultRaycastLayers;

    ObjRef aimFrom;     // the object bullets leave from, along its forward (the scoped camera)
    ObjRef ignoreRoot;  // the shooter's rig; bullets fly through it
    ObjRef muzzleFlash;
    Ref<audio::AudioSource> fireSound;
    Ref<audio::AudioSource> reloadSound;
    const ObjectTemplate* bulletVisual = nullptr;
    // Told of every shot: (object name, operation), sent as messages (no receiver is fine).
    std::vector<std::pair<std::string, std::string>> fireMessages;

    // Recoil of the weapon model (this object): degrees up and units back, recovering over
    // `recoilRecovery` seconds.
    float recoilPitch = 3.f;
    float recoilBack = 0.05f;
    float recoilRecovery = 0.2f;

    bool Fire();
    void FireOp() { Fire(); }
    void Reload();

    int ammo() const { return ammo_; }
    bool reloading() const { return reloadLeft_ > 0; }
    bool ready() const { return cooldown_ <= 0 && !reloading() && ammo_ > 0; }
    int shotsFired() const { return shots_; }
    BulletId lastBullet() const { return lastBullet_; }
    // The bullet the rifle would fire now (without spread).
    BulletSpec aimedShot() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<SniperRifle>& b);
    // The first rifle on an active object in the current scene.
    static SniperRifle* active(Engine& e);
    // Grows each time a rifle of the engine is enabled (taken in hand): one who found no rifle in
    // hand need not look again until it changes.
    static uint64_t enables(const Engine& e);

  private:
    Vec3 aimDirection(float spreadDegrees) const;
    void hideFlash();
    int ammo_ = 0;
    float cooldown_ = 0;
    float reloadLeft_ = 0;
    void applyRecoil(float k);
    float recoil_ = 0;   // 1 right after a shot, easing back to 0
    float applied_ = 0;  // the part of the kick applied to the model now
    int shots_ = 0;
    BulletId lastBullet_ = 0;
};

}  // namespace eng::ballistics
