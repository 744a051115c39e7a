#pragma once
// Poses of the articulated figure (render::buildPerson) by joint rotation: one pose for every
// motion a character plays, as a function of the time spent in it. A pose is the local Euler
// angles of each joint, how far the pelvis sinks below standing, and where the weapon sits on the
// chest; poses blend joint by joint, so a change of motion eases from one into the next.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

namespace eng::anim {

enum class Joint {
    Pelvis,
    Spine,
    Neck,
    LeftArm,
    LeftForearm,
    RightArm,
    RightForearm,
    LeftLeg,
    LeftShin,
    RightLeg,
    RightShin,
    Weapon,
    Count
};
inline constexpr int kJointCount = static_cast<int>(Joint::Count);

// Where each joint is found under the figure's root.
std::string_view jointPath(Joint j);

enum class Motion { Idle, IdleFiring, Sit, SitFiring, Walk, Run, Death, Celebrate };
std::string_view motionName(Motion m);

struct Pose {
    std::array<Vec3, kJointCount> euler{};  // local Euler angles, degrees
    float pelvisDrop = 0;                   // metres below standing, at the figure's full height
    Vec3 weapon{};                          // the weapon's offset on the chest, metres

    Vec3& operator[](Joint j) { return euler[static_cast<size_t>(j)]; }
    const Vec3& operator[](Joint j) const { return euler[static_cast<size_t>(j)]; }
};

struct PoseInput {
    Motion motion = Motion::Idle;
    float time = 0;     // seconds in the motion
    bool armed = true;  // a rifle in the hands
    float recoil = 0;   // 1 at a shot, easing to 0
    float flinch = 0;   // 0 to 1: a hit that did not kill
    float phase = 0;    // 0 to 1: where in their cycle this figure's loops start (not all in step)
};

Pose samplePose(const PoseInput& in);
// Joint by joint, a at k = 0 to b at k = 1.
Pose blend(const Pose& a, const Pose& b, float k);

// The standing figure's sizes (at 1.8 m; a figure of another height scales them).
namespace figure {
inline constexpr float kHip = 0.93f;        // the pelvis joint above the feet
inline constexpr float kThigh = 0.45f;      // hip to knee
inline constexpr float kShin = 0.43f;       // knee to ankle
inline constexpr float kSpine = 0.08f;      // the spine joint above the pelvis
inline constexpr float kNeck = 0.52f;       // the neck above the spine joint
inline constexpr float kShoulderY = 0.47f;  // the shoulders above the spine joint
inline constexpr float kShoulderX = 0.24f;  // and to either side
inline constexpr float kUpperArm = 0.29f;
inline constexpr float kForearm = 0.27f;
inline constexpr float kHand = 0.31f;        // the elbow to the middle of the hand
inline constexpr float kHeadCentre = 0.13f;  // the head's centre above the neck joint
inline constexpr float kHeadRadius = 0.115f;
inline constexpr Vec3 kWeapon{0.1f, 0.36f, 0.16f};  // the weapon joint on the spine, standing rest
}  // namespace figure

}  // namespace eng::anim
