/*
 * Turns a motion and the time spent in it into joint angles, keeping no state between calls.
 * samplePose starts from zeros and has the helpers fill in arms, aim, stride or kneel; they assign
 * whole joints, so a later write replaces an earlier one and the order of calls matters. A flinch
 * goes on top, and blend mixes two finished poses.
 */
#include "platform/anim/FigurePose.h"

#include <algorithm>
#include <cmath>

namespace eng::anim {

namespace {

constexpr float kTau = 6.2831853f;

// Limbs hang along -y; a negative angle about x swings them forward, a positive one back. A
// positive angle about z turns the right arm out to its side (and the left arm in).
void armsHanging(Pose& p) {
    p[Joint::LeftArm] = {-4, 0, -6};
    p[Joint::RightArm] = {-4, 0, 6};
    p[Joint::LeftForearm] = {-12, 0, 0};
    p[Joint::RightForearm] = {-12, 0, 0};
}

// Rifle across the chest, muzzle down and to the left, the stock tucked under the right arm.
void lowReady(Pose& p) {
    p[Joint::Weapon] = {30, -35, 0};
    p.weapon = {-0.02f, -0.08f, -0.04f};
    p[Joint::RightArm] = {-18, 0, 14};
    p[Joint::RightForearm] = {-70, 0, 0};
    p[Joint::LeftArm] = {-42, 0, -4};
    p[Joint::LeftForearm] = {-62, 0, 0};
}

// Rifle at the shoulder, level, the head down to the sight. A shooter stands side-on, the body
// turned 45 degrees from the target, and the chest and the rifle turn back to it.
void aiming(Pose& p, float recoil) {
    // The weapon hangs from the spine, so their turns add up: -15 here and -30 there make the 45
    // degrees. Full recoil lifts the muzzle 6 degrees and slides the rifle 4 cm back.
    p[Joint::Weapon] = {-6.f * recoil, -15, 0};
    p.weapon = {0, 0.05f, -0.04f * recoil};
    p[Joint::RightArm] = {-62, 0, 42};
    p[Joint::RightForearm] = {-62, 0, 0};
    p[Joint::LeftArm] = {-84, 0, -24};
    p[Joint::LeftForearm] = {-28, 0, 0};
    p[Joint::Neck] = {12, -10, 0};
    p[Joint::Spine] = {-3.f * recoil, -30, 0};
}

// One stride cycle at `s` (0 to 1): legs swing opposite, the knee bends as the leg comes through.
void stride(Pose& p, float s, float swing, float knee) {
    const float a = std::sin(kTau * s);
    p[Joint::LeftLeg] = {-swing * a, 0, 0};
    p[Joint::RightLeg] = {swing * a, 0, 0};
    // The knee runs 1.2 radians ahead of the leg, so the left one bends most near s = 0.06, as its
    // leg passes under the body. The clamp to 0 keeps a knee from bending the wrong way.
    p[Joint::LeftShin] = {knee * std::max(0.f, std::sin(kTau * s + 1.2f)), 0, 0};
    p[Joint::RightShin] = {knee * std::max(0.f, std::sin(kTau * s + 1.2f + kTau / 2)), 0, 0};
    // Sinks twice a cycle, since spread legs reach less far down: 0 with the legs together, 0.018
    // m at the widest for a swing of 25.
    p.pelvisDrop = 0.018f * swing / 25.f * (1.f - std::cos(2 * kTau * s)) * 0.5f;
}

// How far through its loop `t` is, from 0 up to 1. A period of 1.05 and a phase of 0.25 turn t =
// 2.1 into 2.25, so 0.25. `period` must not be 0.
float cycle(float t, float period, float phase) {
    const float c = t / period + phase;
    return c - std::floor(c);
}

// A kneel: left knee up with its foot on the ground, right knee on the ground.
void kneel(Pose& p) {
    // Takes the pelvis joint from 0.93 m to 0.49 m. The right thigh, 0.45 m long and nearly
    // upright, then leaves its knee less than 0.05 m up, so the drop and the leg angles must
    // change together.
    p.pelvisDrop = 0.44f;
    p[Joint::LeftLeg] = {-88, 0, -6};
    p[Joint::LeftShin] = {88, 0, 0};
    p[Joint::RightLeg] = {8, 0, 6};
    p[Joint::RightShin] = {92, 0, 0};
    p[Joint::Spine] = {6, 0, 0};
}

}  // namespace

// Each path runs through the joint's parents: turning the spine carries the neck, arms and weapon
// along, but not the legs.
std::string_view jointPath(Joint j) {
    switch (j) {
        case Joint::Pelvis:
            return "Pelvis";
        case Joint::Spine:
            return "Pelvis/Spine";
        case Joint::Neck:
            return "Pelvis/Spine/Neck";
        case Joint::LeftArm:
            return "Pelvis/Spine/LeftArm";
        case Joint::LeftForearm:
            return "Pelvis/Spine/LeftArm/LeftForearm";
        case Joint::RightArm:
            return "Pelvis/Spine/RightArm";
        case Joint::RightForearm:
            return "Pelvis/Spine/RightArm/RightForearm";
        case Joint::LeftLeg:
            return "Pelvis/LeftLeg";
        case Joint::LeftShin:
            return "Pelvis/LeftLeg/LeftShin";
        case Joint::RightLeg:
            return "Pelvis/RightLeg";
        case Joint::RightShin:
            return "Pelvis/RightLeg/RightShin";
        case Joint::Weapon:
            return "Pelvis/Spine/Weapon";
        case Joint::Count:
            break;
    }
    return "";
}

std::string_view motionName(Motion m) {
    switch (m) {
        case Motion::Idle:
            return "idle";
        case Motion::IdleFiring:
            return "idle firing";
        case Motion::Sit:
            return "sit";
        case Motion::SitFiring:
            return "sit firing";
        case Motion::Walk:
            return "walk";
        case Motion::Run:
            return "run";
        case Motion::Death:
            return "death";
        case Motion::Celebrate:
            return "celebrate";
    }
    return "";
}

Pose samplePose(const PoseInput& in) {
    Pose p;
    const float t = in.time;
    const float breath = std::sin(kTau * cycle(t, 3.6f, in.phase));
    switch (in.motion) {
        case Motion::Idle:
            if (in.armed)
                lowReady(p);
            else
                armsHanging(p);
            p[Joint::Spine].x += 1.5f * breath;
            p[Joint::Neck] = {0, 8.f * std::sin(kTau * cycle(t, 7.f, in.phase)), 0};
            p[Joint::LeftLeg] = {0, 0, -3};
            p[Joint::RightLeg] = {0, 0, 3};
            break;
        case Motion::IdleFiring:
            aiming(p, in.recoil);
            p[Joint::Spine].x += 0.8f * breath;
            p[Joint::LeftLeg] = {-8, 0, -7};
            p[Joint::RightLeg] = {8, 0, 7};
            p[Joint::LeftShin] = {6, 0, 0};
            break;
        case Motion::Sit:
            kneel(p);
            if (in.armed)
                lowReady(p);
            else
                armsHanging(p);
            p[Joint::Spine].x += 6 + 1.2f * breath;
            break;
        case Motion::SitFiring:
            kneel(p);
            // Must follow kneel. It writes the whole spine joint, so kneel's 6 degrees are
            // replaced and the lean comes from the 4 added below.
            aiming(p, in.recoil);
            p[Joint::Spine].x += 4 + 0.6f * breath;
            break;
        case Motion::Walk: {
            const float s = cycle(t, 1.05f, in.phase);
            stride(p, s, 24, 38);
            if (in.armed) {
                lowReady(p);
            } else {
                armsHanging(p);
                const float a = std::sin(kTau * s);
                // Each arm swings against the leg on its own side: at s = 0.25 the left leg is 24
                // degrees forward and the left arm 16 back.
                p[Joint::LeftArm].x = 16 * a;
                p[Joint::RightArm].x = -16 * a;
            }
            p[Joint::Spine].x = 3;
            break;
        }
        case Motion::Run: {
            const float s = cycle(t, 0.66f, in.phase);
            stride(p, s, 42, 85);
            p.pelvisDrop += 0.04f;
            const float a = std::sin(kTau * s);
            if (in.armed) {
                lowReady(p);
                // The spine leans 14 in a run, so dipping the rifle 15 instead of 30 keeps the
                // muzzle about as low as in a walk.
                p[Joint::Weapon].x -= 15;
            } else {
                p[Joint::LeftArm] = {34 * a, 0, -8};
                p[Joint::RightArm] = {-34 * a, 0, 8};
                p[Joint::LeftForearm] = {-85, 0, 0};
                p[Joint::RightForearm] = {-85, 0, 0};
            }
            p[Joint::Spine].x = 14;
            p[Joint::Neck].x = -8;
            break;
        }
        case Motion::Death: {
            // The legs give, the body folds and the arms go loose as the figure falls.
            const float k = std::clamp(t / 0.6f, 0.f, 1.f);
            // Eases in and out: t = 0.15 gives k = 0.25 and e = 0.16, t = 0.3 gives 0.5. From 0.6
            // seconds on, e stays 1 and the pose holds.
            const float e = k * k * (3 - 2 * k);
            p.pelvisDrop = 0.2f * e;
            p[Joint::Spine] = {-22 * e, 0, 8 * e};
            p[Joint::Neck] = {-30 * e, 15 * e, 0};
            p[Joint::LeftArm] = {-40 * e, 0, -70 * e};
            p[Joint::RightArm] = {-70 * e, 0, 60 * e};
            p[Joint::LeftForearm] = {-30 * e, 0, 0};
            p[Joint::RightForearm] = {-50 * e, 0, 0};
            p[Joint::LeftLeg] = {-35 * e, 0, -10 * e};
            p[Joint::LeftShin] = {70 * e, 0, 0};
            p[Joint::RightLeg] = {-10 * e, 0, 12 * e};
            p[Joint::RightShin] = {40 * e, 0, 0};
            p[Joint::Weapon] = {70 * e, -40 * e, 30 * e};
            p.weapon = {0.15f * e, -0.2f * e, 0.2f * e};
            break;
        }
        case Motion::Celebrate: {
            const float w = std::sin(kTau * cycle(t, 0.5f, in.phase));
            // Opposite signs mirror the arms, so both open and close together. The forearms take
            // turns: at w = 1 the left is bent 5 degrees, the right 35.
            p[Joint::LeftArm] = {-160, 0, -20 + 10 * w};
            p[Joint::RightArm] = {-160, 0, 20 - 10 * w};
            p[Joint::LeftForearm] = {-20 + 15 * w, 0, 0};
            p[Joint::RightForearm] = {-20 - 15 * w, 0, 0};
            p[Joint::Weapon] = {-60, 0, 0};
            p.weapon = {0.05f, 0.2f, 0};
            p.pelvisDrop = 0.04f * (1 + w) * 0.5f;
            break;
        }
    }
    // Comes after the switch, so it adds to any motion. At 0.5 the chest goes back 8 degrees and
    // each arm 9 outward, which is negative about z for the left.
    if (in.flinch > 0) {
        // A hit knocks the chest back and the head aside for a moment.
        p[Joint::Spine].x -= 16 * in.flinch;
        p[Joint::Spine].z += 6 * in.flinch;
        p[Joint::Neck].x -= 14 * in.flinch;
        p[Joint::LeftArm].z -= 18 * in.flinch;
        p[Joint::RightArm].z += 18 * in.flinch;
    }
    return p;
}

// Angles mix as plain numbers, with no wrapping at 180: an arm going from -160 to -4 is at -82
// halfway. `k` is not clamped here, so keep it within 0 to 1.
Pose blend(const Pose& a, const Pose& b, float k) {
    Pose out;
    for (size_t i = 0; i < out.euler.size(); ++i) out.euler[i] = lerp(a.euler[i], b.euler[i], k);
    out.pelvisDrop = a.pelvisDrop + (b.pelvisDrop - a.pelvisDrop) * k;
    out.weapon = lerp(a.weapon, b.weapon, k);
    return out;
}

}  // namespace eng::anim
