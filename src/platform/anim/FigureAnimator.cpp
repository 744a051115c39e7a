#include "platform/anim/FigureAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Drawing.h"
#include "platform/core/Time.h"

namespace eng::anim {

namespace {

constexpr float kHitSeconds = 0.35f;
constexpr float kRecoilSeconds = 0.18f;
constexpr float kGravity = 9.81f;

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// The motions in which an armed figure has its hands on the rifle.
bool holdsRifle(Motion m) {
    return m != Motion::Death && m != Motion::Celebrate;
}

// Which way each elbow points while the hands are on the rifle, in the chest's space: the right
// (trigger) elbow out and a little back, the left one down under the fore-end.
constexpr Vec3 kRightElbow{0.8f, -1.f, -0.35f};
constexpr Vec3 kLeftElbow{-0.35f, -1.f, 0.1f};

bool onArm(Joint j) {
    return j == Joint::LeftArm || j == Joint::LeftForearm || j == Joint::RightArm || j == Joint::RightForearm;
}

}  // namespace

void FigureAnimator::Awake() {
    resolve();
}

void FigureAnimator::Start() {
    resolve();
    // Loops of neighbouring figures do not run in step.
    phase_ = static_cast<float>((gameObject().handle().index * 2654435761u) % 1000u) / 1000.f;
    const Motion m = chooseMotion();
    GameObject* w = weapon.get();
    const bool armed = weapon ? (w && w->activeSelf()) : true;
    applied_ = samplePose({m, 0, armed, 0, 0, phase_});
    from_ = applied_;
    // A figure that starts with its rifle in hand holds it from the first frame.
    hold_ = armed && holdsRifle(m) ? 1.f : 0.f;
}

void FigureAnimator::resolve() {
    if (resolved_) return;
    GameObject* root = figure.get();
    if (!root) return;
    resolved_ = true;
    for (int i = 0; i < kJointCount; ++i) {
        Transform* t = root->transform().find(jointPath(static_cast<Joint>(i)));
        joints_[static_cast<size_t>(i)] = t ? ObjRef(&t->gameObject()) : ObjRef{};
        rest_[static_cast<size_t>(i)] = t ? t->localPosition() : Vec3{};
    }
}

Transform* FigureAnimator::joint(Joint j) const {
    GameObject* go = joints_[static_cast<size_t>(j)].get();
    return go ? &go->transform() : nullptr;
}

Motion FigureAnimator::chooseMotion() const {
    const Animator* b = body.get();
    const Animator* l = legs.get();
    auto plays = [&](std::string_view s) { return (b && b->isPlaying(s)) || (l && l->isPlaying(s)); };
    if (falling_ || plays("death")) return Motion::Death;
    if (plays("celebrate")) return Motion::Celebrate;
    if (speed_ > moveThreshold) {
        if ((l && l->isPlaying("Running")) || (!l && speed_ > runSpeed)) return Motion::Run;
        return Motion::Walk;
    }
    const bool sit = seated || (b && contains(b->controllerName, "Sit"));
    const bool firing = b && b->GetBool("isfiring");
    if (sit) return firing ? Motion::SitFiring : Motion::Sit;
    return firing ? Motion::IdleFiring : Motion::Idle;
}

void FigureAnimator::LateUpdate() {
    resolve();
    if (!resolved_) return;
    const float dt = Time::deltaTime();
    // How fast the character really moves over what it stands on (its parent): a path or an agent
    // may stop while its legs still say "walk", and a rider moves only with its vehicle.
    const Transform* parent = transform().parent();
    const Vec3 pos = parent ? parent->inverseTransformPoint(transform().position()) : transform().position();
    if (havePos_ && dt > 0) {
        Vec3 d = pos - lastPos_;
        d.y = 0;
        const float v = d.magnitude() / dt;
        speed_ += (v - speed_) * std::min(1.f, dt * 8.f);
    }
    lastPos_ = pos;
    havePos_ = true;

    const Motion m = chooseMotion();
    if (m != motion_) {
        from_ = applied_;
        blend_ = 0;
        motion_ = m;
        motionTime_ = 0;
    } else {
        motionTime_ += dt;
    }
    GameObject* flash = muzzleFlash.get();
    const bool flashOn = flash && flash->activeInHierarchy();
    if (flashOn && !flashWas_) recoil_ = 1;
    flashWas_ = flashOn;
    recoil_ = std::max(0.f, recoil_ - dt / kRecoilSeconds);

    PoseInput in;
    in.motion = m;
    in.time = motionTime_;
    GameObject* w = weapon.get();
    in.armed = weapon ? (w && w->activeSelf()) : true;
    in.recoil = recoil_;
    in.phase = phase_;
    if (const Animator* b = body.get(); b && b->isPlaying("hit") && b->stateTime() < kHitSeconds)
        in.flinch = std::sin(kPi * b->stateTime() / kHitSeconds);
    Pose target = samplePose(in);
    if (blend_ < 1) {
        blend_ = blendSeconds > 0 ? std::min(1.f, blend_ + dt / blendSeconds) : 1.f;
        const float k = blend_ * blend_ * (3 - 2 * blend_);
        target = blend(from_, target, k);
    }
    apply(target);
    const float holdTarget = in.armed && holdsRifle(m) ? 1.f : 0.f;
    hold_ = blendSeconds > 0 && dt > 0
                ? hold_ + std::clamp(holdTarget - hold_, -dt / blendSeconds, dt / blendSeconds)
                : holdTarget;
    if (hold_ > 0 && reachShows()) {
        reachFor(Joint::RightArm, Joint::RightForearm, rightGrip, kRightElbow);
        reachFor(Joint::LeftArm, Joint::LeftForearm, leftGrip, kLeftElbow);
    }
    if (falling_) stepFall(dt);
    placeAttachments();
}

// What the hands do shows only in the picture; something carried on an arm follows it, though.
bool FigureAnimator::reachShows() const {
    if (!nothingDraws(gameObject().engine())) return true;
    return std::any_of(attachments.begin(), attachments.end(),
                       [](const Attachment& a) { return onArm(a.joint); });
}

// A joint whose angles and local rotation are as this last set them is left alone, so that what
// hangs below it keeps its world pose and is not worked out again.
void FigureAnimator::apply(const Pose& p) {
    applied_ = p;
    const float s = height / 1.8f;
    for (size_t i = 0; i < joints_.size(); ++i) {
        Transform* t = joint(static_cast<Joint>(i));
        if (!t) continue;
        const Vec3& e = p.euler[i];
        if (posed_ && identical(e, setEuler_[i]) && identical(t->localRotation(), setRotation_[i])) continue;
        t->setLocalRotation(Quat::euler(e));
        setEuler_[i] = e;
        setRotation_[i] = t->localRotation();
    }
    posed_ = true;
    if (Transform* pelvis = joint(Joint::Pelvis))
        pelvis->setLocalPosition(rest_[static_cast<size_t>(Joint::Pelvis)] - Vec3{0, p.pelvisDrop * s, 0});
    if (Transform* w = joint(Joint::Weapon))
        w->setLocalPosition(rest_[static_cast<size_t>(Joint::Weapon)] + p.weapon * s);
}

void FigureAnimator::reachFor(Joint armJoint, Joint forearmJoint, Vec3 grip, Vec3 pole) {
    Transform* arm = joint(armJoint);
    Transform* forearm = joint(forearmJoint);
    Transform* weaponJoint = joint(Joint::Weapon);
    Transform* spine = joint(Joint::Spine);
    if (!arm || !forearm || !weaponJoint || !spine) return;
    const float s = height / 1.8f;
    const float a = figure::kUpperArm * s, b = figure::kHand * s;
    const Vec3 shoulder = arm->position();
    const Vec3 toGrip = weaponJoint->transformPoint(grip * s) - shoulder;
    const float full = toGrip.magnitude();
    if (full < 1e-4f) return;
    const Vec3 dir = toGrip * (1.f / full);
    // Out of reach, the arm stretches toward the grip; too close, it folds no further than it can.
    const float d = std::clamp(full, std::fabs(a - b) + 1e-3f, a + b - 1e-3f);
    const float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.f, 1.f);
    const float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
    Vec3 bend = spine->transformDirection(pole);
    bend = bend - dir * dot(bend, dir);
    if (bend.sqrMagnitude() < 1e-8f) bend = spine->transformDirection(Vec3{0, 0, -1});
    bend = bend.normalized();
    const Vec3 elbow = shoulder + dir * (a * cosA) + bend * (a * sinA);
    const Vec3 hand = shoulder + dir * d;
    // Each bone hangs along its -y; turn that onto the elbow, then the hand.
    const Quat armNow = arm->rotation();
    arm->setRotation(
        Quat::slerp(armNow, Quat::fromToRotation(armNow * Vec3{0, -1, 0}, elbow - shoulder) * armNow, hold_));
    const Quat foreNow = forearm->rotation();
    forearm->setRotation(Quat::slerp(
        foreNow, Quat::fromToRotation(foreNow * Vec3{0, -1, 0}, hand - forearm->position()) * foreNow,
        hold_));
}

// An attachment is placed again only when its joint, or it (or what it hangs from), moved since.
void FigureAnimator::placeAttachments() {
    const float s = height / 1.8f;
    if (placed_.size() != attachments.size()) placed_.resize(attachments.size());
    for (size_t i = 0; i < attachments.size(); ++i) {
        const Attachment& a = attachments[i];
        GameObject* go = a.object.get();
        Transform* j = joint(a.joint);
        if (!go || !j) continue;
        Transform& t = go->transform();
        const Vec3 offset = a.offset * s;
        Placed& was = placed_[i];
        if (j->poseStamp() == was.joint && t.poseStamp() == was.self && identical(offset, was.offset))
            continue;
        t.setPosition(j->transformPoint(offset));
        t.setRotation(j->rotation());
        was = {j->poseStamp(), t.poseStamp(), offset};
    }
}

void FigureAnimator::fall(Vec3 away, float speed) {
    if (falling_) return;
    away.y = 0;
    if (away.sqrMagnitude() < 1e-8f) away = transform().forward() * -1.f;
    away = away.normalized();
    GameObject* rootObj = fallRoot ? fallRoot.get() : &gameObject();
    if (!rootObj) return;
    baseRot_ = rootObj->transform().rotation();
    // The axis that tips up toward `away`, whichever way the engine turns.
    axis_ = cross(Vec3::up(), away).normalized();
    if (dot(Quat::angleAxis(90, axis_) * Vec3::up(), away) < 0) axis_ = axis_ * -1.f;
    falling_ = true;
    theta_ = 0.02f;
    omega_ = speed;
    bounces_ = 0;
}

void FigureAnimator::stepFall(float dt) {
    GameObject* rootObj = fallRoot ? fallRoot.get() : &gameObject();
    if (!rootObj || dt <= 0) return;
    constexpr float kLying = kPi / 2;
    if (theta_ < kLying || bounces_ < 3) {
        // A rod about its foot: angular acceleration 3g / 2L × sin(angle), in small steps.
        const float k = 3.f * kGravity / (2.f * std::max(height, 0.5f));
        const int n = 4;
        for (int i = 0; i < n; ++i) {
            omega_ += k * std::sin(theta_) * dt / n;
            theta_ += omega_ * dt / n;
            if (theta_ >= kLying) {
                theta_ = kLying;
                omega_ = -0.25f * omega_;
                if (++bounces_ >= 3 || std::fabs(omega_) < 0.3f) {
                    omega_ = 0;
                    bounces_ = 3;
                }
            }
        }
    }
    // Once it lies still, it stays as it lies.
    Transform& t = rootObj->transform();
    if (identical(theta_, fallenAt_) && t.poseStamp() == fallenStamp_) return;
    t.setRotation(Quat::angleAxis(theta_ * kRad2Deg, axis_) * baseRot_);
    fallenAt_ = theta_;
    fallenStamp_ = t.poseStamp();
}

void FigureAnimator::reflect(TypeBuilder<FigureAnimator>& b) {
    b.field("height", &FigureAnimator::height)
        .field("blendSeconds", &FigureAnimator::blendSeconds)
        .field("motion", ValueKind::String,
               [](const FigureAnimator& f) { return Value(std::string(motionName(f.motion()))); })
        .field("falling", ValueKind::Bool, [](const FigureAnimator& f) { return Value(f.falling()); });
}

}  // namespace eng::anim
