#pragma once
// The sniper's look controller: the ten touch areas turn the main camera, pitch within [-50, 30]
// degrees and yaw within the current level's limits, and the weapon model sways briefly toward a
// new drag direction. It also offers a physics projectile launcher and a character-controller walk
// that the aim loop does not drive.
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"

namespace game {

class FirstPersonExample : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "FirstPersonExample";
    // Degrees the view turns per unit of a touch area's axis, and the pitch range.
    static constexpr float kDegreesPerAxisUnit = 12;
    static constexpr float kMinPitch = -50, kMaxPitch = 30;

    eng::ObjRef weaponForRotation;  // the weapon model that sways

    void Awake() override;
    void Update() override;

    void PlayerRotation(float horizontal, float vertical);
    void Jumping();
    void PlayerMovement(float horizontal, float vertical);
    void PlayerFiring();
    void levelWiseRotationSnowlimit();
    void levelWiseRotationCitylimit();
    void levelWiseRotationNewCitylimit();

    // Run-time state, readable for tests and the inspector.
    float pitch() const { return rotation; }
    float yaw() const { return rotationVertical; }
    float minimumYaw() const { return minimumX; }
    float maximumYaw() const { return maximumX; }
    bool weaponReady() const { return weapReady; }
    bool projectileIsCube() const { return isPorjectileCube; }
    bool jumpRequested() const { return jump; }
    bool swayRight() const { return isoncePositiveAxisCalled; }
    bool swayLeft() const { return isonceNegativeAxisCalled; }
    eng::Transform* cameraTransformOrNull() const;

    static void reflect(eng::TypeBuilder<FirstPersonExample>& b);

  private:
    void applyLimits(int mode);
    void sway(float angleOffset);

    eng::ObjRef myTransform;
    eng::ObjRef cameraTransform;
    eng::Ref<eng::physics::CharacterController> controller;
    float rotation = 0;          // pitch; the camera's local X angle is its negation
    float rotationVertical = 0;  // yaw, the camera's local Y angle
    bool jump = false;
    bool isPorjectileCube = false;
    float weapReadyTime = 0;
    bool weapReady = true;
    float minimumX = 0, maximumX = 0;
    bool isoncePositiveAxisCalled = false, isonceNegativeAxisCalled = false;
};

}  // namespace game
