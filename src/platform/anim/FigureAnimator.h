#pragma once
// Poses an articulated figure every frame from what its character is doing: the state of its
// body animator (death, hit, celebrate; the "isfiring" bool; a controller whose name says "Sit"
// kneels, and so does a `seated` figure), whether it really moves and how fast over what it stands
// on (walk, or run when its legs' animator plays "Running" or it moves at a run; a rider in a moving
// truck stands still), and whether its rifle is out. A change of motion blends over
// `blendSeconds`. Objects attached to joints (the rifle, the muzzle flash, the hit boxes) are
// kept on them, so what is hit is where it is drawn. While the figure holds its rifle (armed, and
// neither dying nor celebrating) both arms reach for it: the right hand to the grip, the left under
// the fore-end, each a two-bone reach with the elbow turned toward its own side, so the rifle is in
// the hands in every stance and reads as held at a distance.
//
// A death topples `fallRoot` about its feet, away from the shot, as a rigid body tips under
// gravity: slowly at first, faster as it goes over, then a small bounce on the ground.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/FigurePose.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::anim {

class FigureAnimator : public Component {
  public:
    static constexpr std::string_view kTypeName = "FigureAnimator";

    struct Attachment {
        ObjRef object;
        Joint joint = Joint::Spine;
        Vec3 offset{};  // in the joint's space, at the figure's full height
    };

    ObjRef figure;        // the root of buildPerson's joints
    Ref<Animator> body;   // stance, hit, death
    Ref<Animator> legs;   // "walk" / "Running"; none: by speed alone
    ObjRef weapon;        // the figure holds a rifle while this is active; none: always
    ObjRef muzzleFlash;   // while it shows, the rifle kicks
    ObjRef fallRoot;      // what a death topples; none: this object
    float height = 1.8f;  // the figure's height (its joints' offsets scale with it)
    float blendSeconds = 0.25f;
    float runSpeed = 3.2f;        // metres per second above which a figure without legs runs
    float moveThreshold = 0.25f;  // metres per second below which it stands
    bool seated = false;          // sits whatever its body's controller (a driver, a pilot, a hostage)
    std::vector<Attachment> attachments;
    // Where the hands hold the rifle, in the weapon joint's space at full height.
    Vec3 rightGrip{0, -0.06f, 0.1f};
    Vec3 leftGrip{0, -0.05f, 0.36f};

    // The death fall, away along `away` (flattened), starting at `speed` radians per second.
    void fall(Vec3 away, float speed = 1.2f);
    bool falling() const { return falling_; }
    float fallAngle() const { return theta_; }  // radians, 0 upright, pi/2 lying

    Motion motion() const { return motion_; }
    const Pose& pose() const { return applied_; }
    float speed() const { return speed_; }
    // 0 to 1: how far the hands are on the rifle (eases in and out with the motion).
    float hold() const { return hold_; }
    Transform* joint(Joint j) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static void reflect(TypeBuilder<FigureAnimator>& b);

  private:
    Motion chooseMotion() const;
    void apply(const Pose& p);
    void placeAttachments();
    bool reachShows() const;
    void reachFor(Joint arm, Joint forearm, Vec3 grip, Vec3 pole);
    void stepFall(float dt);
    void resolve();

    std::array<ObjRef, kJointCount> joints_{};
    std::array<Vec3, kJointCount> rest_{};  // the joints' local positions as built
    bool resolved_ = false;
    Motion motion_ = Motion::Idle;
    float motionTime_ = 0;
    Pose from_{}, applied_{};
    // What apply last set on each joint, and the attachments' placings (their joint's and their own
    // pose stamps then), so that what did not change is not set again.
    bool posed_ = false;
    std::array<Vec3, kJointCount> setEuler_{};
    std::array<Quat, kJointCount> setRotation_{};
    struct Placed {
        uint64_t joint = 0, self = 0;
        Vec3 offset{};
    };
    std::vector<Placed> placed_;
    float blend_ = 1;
    float recoil_ = 0;
    float hold_ = 0;
    bool flashWas_ = false;
    float phase_ = 0;
    Vec3 lastPos_{};
    bool havePos_ = false;
    float speed_ = 0;
    // The fall.
    bool falling_ = false;
    float theta_ = 0, omega_ = 0;
    int bounces_ = 0;
    Vec3 axis_{};
    Quat baseRot_{};
    float fallenAt_ = -1;
    uint64_t fallenStamp_ = 0;
};

}  // namespace eng::anim
