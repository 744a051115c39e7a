#pragma once
// The first-person foot soldier: walks relative to the camera's heading, runs, crouches when there
// is headroom, jumps, climbs ladders, falls under gravity with fall damage, regenerates health,
// shows it as text and as a red pain overlay, and dies into a dead-body template. It drives the
// weapon's and the head's animators, the main camera's height and the footstep sounds.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class playerrotate;
class weaponselector;

class playercontroller : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "playercontroller";

    eng::ObjRef mycamera;  // its heading sets the walking directions
    float jumpHeight = 2;
    float jumpinterval = 1.5f;
    float regen = 100;
    eng::Ref<eng::ui::Text> healthtext;
    std::vector<const eng::audio::AudioClip*> hurtsounds;
    eng::Ref<eng::ui::RawImage> painflashtexture;
    eng::ObjRef recoilCamera;
    float gravity = 20;
    float normalspeed = 4, runspeed = 8, crouchspeed = 1;
    float crouchHeight = 1, normalHeight = 2;
    float camerahighposition = 1.75f, cameralowposition = 0.9f;
    float dampTime = 2;
    eng::Vec3 localvelocity{};
    bool climbladder = false;
    eng::Vec3 ladderposition{}, climbdirection{};
    float climbspeed = 2;
    bool canclimb = true;
    bool running = false, canrun = true;
    eng::Ref<eng::audio::AudioSource> myAudioSource, myAudioSource2;
    const eng::audio::AudioClip *walkloop = nullptr, *runloop = nullptr, *crouchloop = nullptr,
                                *climbloop = nullptr, *jumpclip = nullptr, *landclip = nullptr;
    float falldamage = 0;
    float falltreshold = 2;
    const eng::ObjectTemplate* Deadplayer = nullptr;
    eng::ObjRef weaponroot, head;
    bool grounded = false;
    int mask = 0;  // layers that block standing up
    bool dojump = false, doland = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Damage(float damage);
    void crouchcheck();

    // Run-time state, readable for tests and the inspector.
    float health() const { return hitpoints; }
    void setHealth(float h) { hitpoints = h; }
    bool isCrouching() const { return crouching; }
    float airborneTime() const { return airTime; }
    float currentSpeed() const { return speed; }
    float nextJumpTime() const { return nextjump; }
    eng::Vec3 velocityOrder() const { return moveDirection; }

    static void reflect(eng::TypeBuilder<playercontroller>& b);

  private:
    void climbStep(float v);
    void walkStep(float h, float v);
    void footsteps();
    void setBoth(std::string_view param, bool value);
    void fadePain(float alpha, float seconds, bool ignoreTimeScale);
    eng::physics::CharacterController* cc() const { return controller.get(); }
    eng::audio::AudioSource* steps() const { return myAudioSource.get(); }

    eng::ObjRef reference;  // carries the camera's heading only
    float nextjump = 1.2f;
    float maxhitpoints = 1000;
    float hitpoints = 1000;
    float speed = 0;
    bool crouching = false;
    float cameranewpositionY = 0;
    eng::Vec3 cameranewposition{};
    float cameranextposition = 0;
    eng::Vec3 forward{0, 0, 1}, right{};
    eng::Vec3 moveDirection{};
    eng::Vec3 addVector{};
    eng::Vec3 targetDirection{}, targetVelocity{};
    bool canrun2 = true;
    float airTime = 0;
    bool prevGrounded = false;
    eng::Ref<eng::anim::Animator> weaponanimator, headanimator;
    eng::Ref<eng::physics::CharacterController> controller;
    eng::Ref<playerrotate> rotatescript;
    eng::Ref<weaponselector> inventory;
    float nextcheck = 0;
    float wantedspeed = 0;
    // The animators' damped "speed" parameter: its spring velocity per animator.
    float weaponSpeedVelocity_ = 0, headSpeedVelocity_ = 0;
    eng::tween::Tween painFade_;
};

}  // namespace game
