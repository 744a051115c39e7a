/*
 * Turns touch input into the main camera's direction, and holds a projectile launcher and a walk
 * that run only when called. Each Update re-arms the launcher, then feeds ten pads one after
 * another into PlayerRotation, which adds to pitch and yaw, refreshes the yaw limits for the
 * current mode and level, and poses the camera found in Awake. The pads share one pair of angles
 * and one pair of sway flags. Jumping only leaves a request that PlayerMovement consumes, and a
 * consumed jump also switches the shape PlayerFiring launches.
 */
#include "player/FirstPersonExample.h"

#include <algorithm>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Meshes.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/tween/Tween.h"
#include "player/AimLimits.h"
#include "player/MainCamera.h"
#include "state/Progress.h"

namespace game {

using namespace eng;

namespace {
constexpr float kSwayThreshold = 0.025f;
constexpr float kSwayDegreesPerSecond = 50;
constexpr float kSwaySeconds = 0.2f;
constexpr float kReloadSeconds = 0.15f;
constexpr float kProjectileLifetime = 3.5f;

// Needs an index from 0 to 9: 0 gives "Touchpad1", 9 gives "Touchpad10". The names are built on
// the first call and kept, so Update makes no new strings each frame.
const std::string& padName(int i) {
    static const std::array<std::string, 10> names = [] {
        std::array<std::string, 10> n;
        for (int k = 0; k < 10; ++k) n[static_cast<size_t>(k)] = "Touchpad" + std::to_string(k + 1);
        return n;
    }();
    return names[static_cast<size_t>(i)];
}
}  // namespace

void FirstPersonExample::reflect(TypeBuilder<FirstPersonExample>& b) {
    b.op("Jumping", &FirstPersonExample::Jumping)
        .op("PlayerFiring", &FirstPersonExample::PlayerFiring)
        .op("levelWiseRotationSnowlimit", &FirstPersonExample::levelWiseRotationSnowlimit)
        .op("levelWiseRotationCitylimit", &FirstPersonExample::levelWiseRotationCitylimit)
        .op("levelWiseRotationNewCitylimit", &FirstPersonExample::levelWiseRotationNewCitylimit)
        .ref("weaponForRotation", &FirstPersonExample::weaponForRotation);
    // The getter pointer is copied into the inner lambda because f's parameter is gone once f
    // returns.
    auto f = [&b](const char* name, float (FirstPersonExample::*get)() const) {
        b.field(name, ValueKind::Float, [get](const FirstPersonExample& c) { return Value((c.*get)()); });
    };
    f("rotation", &FirstPersonExample::pitch);
    f("rotationVertical", &FirstPersonExample::yaw);
    // minimumX and maximumX limit yaw, the camera's local Y angle, despite the X in their names.
    f("minimumX", &FirstPersonExample::minimumYaw);
    f("maximumX", &FirstPersonExample::maximumYaw);
    b.field("weapReady", ValueKind::Bool, [](const FirstPersonExample& c) { return Value(c.weaponReady()); });
    // The camera's local angles as the engine reports them (each in [0, 360)).
    b.field("cameraLocalEulerX", ValueKind::Float, [](const FirstPersonExample& c) {
        Transform* t = c.cameraTransformOrNull();
        return t ? Value(t->localEulerAngles().x) : Value();
    });
    b.field("cameraLocalEulerY", ValueKind::Float, [](const FirstPersonExample& c) {
        Transform* t = c.cameraTransformOrNull();
        return t ? Value(t->localEulerAngles().y) : Value();
    });
}

Transform* FirstPersonExample::cameraTransformOrNull() const {
    GameObject* go = cameraTransform.get();
    return go ? &go->transform() : nullptr;
}

// The camera is looked up once here, so the "MainCamera" tag must be set before this runs. Without
// a camera the angles still accumulate but nothing is posed.
void FirstPersonExample::Awake() {
    myTransform = &gameObject();
    Transform* cam = player::mainCameraTransform();
    cameraTransform = cam ? &cam->gameObject() : nullptr;
    controller = gameObject().GetComponent<physics::CharacterController>();
}

void FirstPersonExample::Update() {
    if (!weapReady) {
        weapReadyTime += Time::deltaTime();
        // The comparison is strict and the surplus is dropped: with frames of 0.0625 s the total
        // goes 0.0625, 0.125, 0.1875, so the launcher is ready on the third Update.
        if (weapReadyTime > kReloadSeconds) {
            weapReady = true;
            weapReadyTime = 0;
        }
    }
    for (int i = 0; i < 10; ++i) {
        Vec2 a = touchpad::getAxis(padName(i));
        PlayerRotation(a.x, a.y);
    }
}

// Callers pass 50 × the frame time, so a 20 ms frame nudges the target by 1. Without a weapon
// there is no sway, but the caller's direction flags have already changed.
void FirstPersonExample::sway(float angleOffset) {
    GameObject* weapon = weaponForRotation.get();
    if (!weapon) return;
    // The target is the Y component of the weapon's world rotation quaternion, not an angle: the
    // sway is a small nudge around the weapon's rest angle.
    float target = weapon->transform().rotation().y + angleOffset;
    tween::rotateLocalAngle(*weapon, tween::Axis::Y, target, kSwaySeconds).setEase(tween::Ease::Linear);
}

void FirstPersonExample::PlayerRotation(float horizontal, float vertical) {
    // Pitch stops at its limits instead of storing the excess: at 25, an axis value of 0.5 adds 6
    // and gives 30, not 31. A drag back then responds at once.
    rotation = std::clamp(rotation + vertical * kDegreesPerAxisUnit, kMinPitch, kMaxPitch);
    // Each flag blocks further sways in its direction until a drag the other way clears it, so two
    // right drags in a row sway once. Smaller axis values skip the sway but still turn the view.
    if (horizontal > kSwayThreshold && !isoncePositiveAxisCalled) {
        isoncePositiveAxisCalled = true;
        isonceNegativeAxisCalled = false;
        sway(kSwayDegreesPerSecond * Time::deltaTime());
    }
    if (horizontal < -kSwayThreshold && !isonceNegativeAxisCalled) {
        isoncePositiveAxisCalled = false;
        isonceNegativeAxisCalled = true;
        sway(-kSwayDegreesPerSecond * Time::deltaTime());
    }
    // Limits come before the yaw clamp so that a level change applies in the same call: a yaw of
    // 40 under new limits of -30 to 30 becomes 30 even with no input. Until a lookup succeeds both
    // limits are 0, which holds yaw at 0.
    applyLimits(progress::mode());
    rotationVertical = std::clamp(rotationVertical + horizontal * kDegreesPerAxisUnit, minimumX, maximumX);
    // The ten pads turn the view in turn each frame; a turn that comes out as the view already is
    // changes nothing (the transform keeps an unchanged pose), so the rig below keeps its pose.
    if (Transform* cam = cameraTransformOrNull()) cam->setLocalEulerAngles({-rotation, rotationVertical, 0});
}

void FirstPersonExample::applyLimits(int mode) {
    switch (mode) {
        case 1:
            levelWiseRotationSnowlimit();
            break;
        case 2:
            levelWiseRotationCitylimit();
            break;
        case 3:
            levelWiseRotationNewCitylimit();
            break;
        default:
            break;  // keeps the last limits
    }
}

// A mode and level without an entry leave both outputs as they were, so the previous limits stay
// in force.
static void lookup(int mode, float& minimumX, float& maximumX) {
    if (auto l = player::yawLimits(mode, progress::level())) {
        minimumX = l->minimumX;
        maximumX = l->maximumX;
    }
}

void FirstPersonExample::levelWiseRotationSnowlimit() {
    lookup(1, minimumX, maximumX);
}
void FirstPersonExample::levelWiseRotationCitylimit() {
    lookup(2, minimumX, maximumX);
}
void FirstPersonExample::levelWiseRotationNewCitylimit() {
    lookup(3, minimumX, maximumX);
}

// Requests made before the next PlayerMovement merge into one jump, and those made in the air are
// ignored.
void FirstPersonExample::Jumping() {
    if (auto* c = controller.get(); c && c->isGrounded()) jump = true;
}

void FirstPersonExample::PlayerMovement(float horizontal, float vertical) {
    auto* c = controller.get();
    if (!c) return;
    bool grounded = c->isGrounded();
    Vec3 f = transform().forward(), r = transform().right();
    float x = f.x * vertical + r.x * horizontal;
    float z = f.z * vertical + r.z * horizontal;
    // On the ground the factor of 7 covers the vertical part too: -10 becomes -70 and a jump's 25
    // becomes 175. In the air the values stay unscaled.
    float y = -10;
    if (jump) {
        jump = false;
        isPorjectileCube = !isPorjectileCube;
        y = 25;
    }
    if (grounded) {
        x *= 7;
        y *= 7;
        z *= 7;
    }
    c->Move(Vec3{x, y, z} * Time::fixedDeltaTime());
}

// Does nothing until Update has re-armed the launcher, which takes more than 0.15 s after a shot.
void FirstPersonExample::PlayerFiring() {
    if (!weapReady) return;
    weapReady = false;
    Engine& e = gameObject().engine();
    GameObject& p = e.createObject(isPorjectileCube ? "Cube" : "Sphere");
    if (isPorjectileCube) {
        render::addMesh(p, render::meshes::box({1, 1, 1}), render::Color{0.8f, 0.8f, 0.8f});
        p.AddComponent<physics::BoxCollider>();
    } else {
        render::addMesh(p, render::meshes::sphere(0.5f), render::Color{0.8f, 0.8f, 0.8f});
        p.AddComponent<physics::SphereCollider>();
    }
    // Starts one unit to the player's right, while the launch direction below comes from the
    // camera if there is one.
    p.transform().setPosition(transform().position() + transform().right());
    p.transform().setLocalScale({0.2f, 0.2f, 0.2f});
    auto& body = p.AddComponent<physics::Rigidbody>();
    Transform* cam = player::mainCameraTransform();
    Vec3 fwd = cam ? cam->forward() : transform().forward();
    Vec3 right = cam ? cam->right() : transform().right();
    Vec3 up = cam ? cam->up() : transform().up();
    float a = Random::range(25.f, 35.f);
    float b = Random::range(-2.f, 2.f);
    float c = Random::range(-2.f, 2.f);
    // The sideways and vertical scatter is small beside the forward push: 2 against 25 is under 5
    // degrees on either axis.
    body.AddForce(fwd * a + right * b + up * c, physics::ForceMode::Impulse);
    e.destroy(p, kProjectileLifetime);
}

}  // namespace game
