/*
 * Runs the soldier as one ordered frame in Update: heading, then a climb or walk step that fills
 * moveDirection, then death, camera height and animators, the physical move, and last the ground
 * transitions and health. moveDirection persists between frames, which is how jump speed and
 * gravity build up in its y. The step functions read the ground contact before the move, while the
 * transitions compare the contact after it with that of the previous frame. Ladders steer the
 * climb from outside through public fields.
 */
#include "player/playercontroller.h"

#include <fmt/format.h>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "player/MainCamera.h"
#include "player/playerrotate.h"
#include "player/weaponselector.h"

namespace game {

using namespace eng;
using input::Input;

namespace {
constexpr float kHeadroom = 2.2f;
constexpr float kAnimatorDampStep = 0.1f;
constexpr float kLandSoundGap = 0.8f;
constexpr float kPainFadeSeconds = 0.5f;
}  // namespace

void playercontroller::reflect(TypeBuilder<playercontroller>& b) {
    b.op("Damage", &playercontroller::Damage)
        .op("crouchcheck", &playercontroller::crouchcheck)
        .field("jumpHeight", &playercontroller::jumpHeight)
        .field("jumpinterval", &playercontroller::jumpinterval)
        .field("regen", &playercontroller::regen)
        .field("gravity", &playercontroller::gravity)
        .field("normalspeed", &playercontroller::normalspeed)
        .field("runspeed", &playercontroller::runspeed)
        .field("crouchspeed", &playercontroller::crouchspeed)
        .field("climbladder", &playercontroller::climbladder)
        .field("climbspeed", &playercontroller::climbspeed)
        .field("canclimb", &playercontroller::canclimb)
        .field("running", &playercontroller::running)
        .field("canrun", &playercontroller::canrun)
        .field("falldamage", &playercontroller::falldamage)
        .field("falltreshold", &playercontroller::falltreshold)
        .field("grounded", &playercontroller::grounded)
        .field("mask", &playercontroller::mask)
        .field("dojump", &playercontroller::dojump)
        .field("doland", &playercontroller::doland)
        .field("hitpoints", ValueKind::Float, [](const playercontroller& p) { return Value(p.health()); })
        .field("crouching", ValueKind::Bool, [](const playercontroller& p) { return Value(p.isCrouching()); })
        .ref("healthtext", &playercontroller::healthtext)
        .ref("painflashtexture", &playercontroller::painflashtexture);
}

void playercontroller::Awake() {
    // A separate object takes the camera's yaw without its pitch, so looking up or down never
    // tilts or shortens the walking directions. OnDestroy removes it with the soldier.
    reference = &gameObject().engine().createObject(gameObject().name + " heading");
    if (GameObject* w = weaponroot.get()) weaponanimator = w->GetComponent<anim::Animator>();
    if (GameObject* h = head.get()) headanimator = h->GetComponent<anim::Animator>();
    controller = gameObject().GetComponent<physics::CharacterController>();
    rotatescript = gameObject().GetComponent<playerrotate>();
    inventory = gameObject().GetComponent<weaponselector>();
}

void playercontroller::Start() {
    speed = normalspeed;
    // Zero seconds takes the immediate branch, so the overlay starts clear before Update begins
    // its fades.
    fadePain(0, 0, true);
    cameranextposition = camerahighposition;
}

void playercontroller::OnDestroy() {
    if (GameObject* ref = reference.get()) gameObject().engine().destroy(*ref);
}

void playercontroller::fadePain(float alpha, float seconds, bool ignoreTimeScale) {
    ui::RawImage* img = painflashtexture.get();
    if (!img) return;
    // Update starts a new fade every frame, so the old one must end first or both would write the
    // alpha.
    painFade_.cancel();
    if (seconds <= 0) {
        img->alpha = alpha;
        return;
    }
    // The callback keeps a Ref instead of the raw pointer, so it can notice that the image is
    // gone.
    Ref<ui::RawImage> target = img;
    painFade_ = tween::value(
        img->alpha, alpha, seconds,
        [target](float a) {
            if (auto* i = target.get()) i->alpha = a;
        },
        &img->gameObject());
    painFade_.setIgnoreTimeScale(ignoreTimeScale);
}

void playercontroller::setBoth(std::string_view param, bool value) {
    if (auto* a = weaponanimator.get()) a->SetBool(param, value);
    if (auto* a = headanimator.get()) a->SetBool(param, value);
}

void playercontroller::Update() {
    auto* c = cc();
    if (!c) return;
    const float dt = Time::deltaTime();
    const float now = Time::time();

    // 1. Heading: the camera's yaw only.
    if (GameObject* ref = reference.get()) {
        float yaw = mycamera ? mycamera->transform().eulerAngles().y : 0;
        ref->transform().setEulerAngles({0, yaw, 0});
        forward = ref->transform().forward();
    }
    // Forward turned a quarter clockwise as seen from above: {0, 0, 1} gives {1, 0, 0}, and {1, 0,
    // 0} gives {0, 0, -1}.
    right = {forward.z, 0, -forward.x};

    // 2, 3. Raw input and the controller's velocity in the soldier's own axes.
    float h = Input::GetAxisRaw("Horizontal");
    float v = Input::GetAxisRaw("Vertical");
    localvelocity = transform().inverseTransformDirection(c->velocity());

    // 4, 5. Climbing or walking.
    if (climbladder && !c->isGrounded() && canclimb)
        climbStep(v);
    else
        walkStep(h, v);

    // 6. Death: the body template replaces the soldier at the end of the frame.
    if (hitpoints <= 0) {
        if (Deadplayer)
            gameObject().engine().instantiate(*Deadplayer, transform().position(), transform().rotation());
        gameObject().engine().destroy(gameObject());
    }

    // 7. Camera height.
    if (Transform* cam = player::mainCameraTransform()) {
        Vec3 p = cam->localPosition();
        // Closes a share of the remaining gap: at dt 0.02 that is 8%, so crouching from 1.75
        // towards 0.9 first lowers the camera by 0.068.
        cameranewpositionY = mathf::lerp(p.y, cameranextposition, 4 * dt);
        cameranewposition = {p.x, cameranewpositionY, p.z};
        cam->setLocalPosition(cameranewposition);
    }

    // 8. Animators, the weapon's then the head's.
    float speedParam = localvelocity.magnitude();
    auto animate = [&](anim::Animator* a, float& vel) {
        if (!a) return;
        a->SetBool("grounded", c->isGrounded());
        a->SetFloat("speed",
                    mathf::smoothDamp(a->GetFloat("speed"), speedParam, vel, dampTime, kAnimatorDampStep));
    };
    animate(weaponanimator.get(), weaponSpeedVelocity_);
    animate(headanimator.get(), headSpeedVelocity_);

    // 9. Move.
    c->Move(moveDirection * dt);

    // 10. Ground transitions, with the grounded state after the move.
    bool nowGrounded = c->isGrounded();
    // A change of contact raises its flag, and the next frame without a change clears both.
    if (prevGrounded && nowGrounded) {
        dojump = doland = false;
    } else if (prevGrounded && !nowGrounded) {
        dojump = true;  // also when walking off an edge
        if (auto* s = myAudioSource2.get()) s->PlayOneShot(jumpclip);
    } else if (!prevGrounded && nowGrounded) {
        doland = true;
        // airTime still holds the whole fall, since walkStep clears it only in the next grounded
        // frame. With falldamage 10, a fall of 3 seconds passes the threshold of 2 and costs 3 ×
        // 10 × 2 = 60 points.
        if (airTime > falltreshold) Damage(airTime * falldamage * 2);
        auto* s = steps();
        if ((!s || !s->isPlaying()) && now > nextcheck) {
            if (auto* s2 = myAudioSource2.get()) s2->PlayOneShot(landclip);
            nextcheck = now + kLandSoundGap;
        }
    } else {
        dojump = doland = false;
    }
    prevGrounded = nowGrounded;

    // 11. Health: regeneration (one step may pass the maximum), text and pain overlay.
    if (hitpoints < maxhitpoints) hitpoints += regen * dt;
    // The text shows a tenth of the points: 1000 reads as 100, 456 as 46.
    if (auto* t = healthtext.get()) t->text = fmt::format("{}", mathf::roundToInt(hitpoints / 10));
    // The target is the share of health lost: 750 points give 0.25. Restarting from the current
    // alpha each frame makes the overlay trail the health smoothly.
    fadePain(1 - hitpoints / 1000, kPainFadeSeconds, false);
}

// Takes walkStep's place on a ladder once the soldier is off the ground and canclimb holds. It
// overwrites all of moveDirection, so fall speed is lost, and clearing airTime makes a later drop
// count from the ladder.
void playercontroller::climbStep(float v) {
    if (auto* inv = inventory.get()) inv->hideweapons = true;
    airTime = 0;
    crouching = false;
    if (auto* s = steps()) {
        // speed is whatever the last walk step left: at 4, anything slower than 0.4 counts as
        // holding still and silences the loop.
        if (localvelocity.magnitude() / speed >= 0.1f) {
            s->clip = climbloop;
            if (!s->isPlaying()) {
                s->loop = true;
                s->Play();
            }
        } else {
            s->Stop();
        }
    }
    Vec3 toward = ladderposition - transform().position();
    // Within 0.05 of the anchor there is no pull. Normalizing a tiny offset would give a
    // full-strength pull and make him jitter about the axis.
    addVector = toward.magnitude() > 0.05f ? toward.normalized() : Vec3{};
    if (auto* r = rotatescript.get()) r->climb = true;
    targetDirection = (climbdirection * v).normalized() + addVector;
    moveDirection = targetDirection * climbspeed;
}

void playercontroller::walkStep(float h, float v) {
    auto* c = cc();
    const float dt = Time::deltaTime();
    const float now = Time::time();
    // This and the next line undo the flags climbStep set, since leaving a ladder leads back here.
    if (auto* inv = inventory.get()) inv->hideweapons = false;
    if (auto* r = rotatescript.get()) r->climb = false;
    // Normalizing keeps diagonals from being faster: h 1 and v 1 would otherwise give a length of
    // about 1.41.
    targetDirection = (right * h + forward * v).normalized();
    targetVelocity = targetDirection;

    if (c->isGrounded()) {
        airTime = 0;
        grounded = true;
        if (Input::GetButtonDown("Crouch")) crouchcheck();
        float height = crouching ? crouchHeight : normalHeight;
        // Refreshed only on the ground, so these permissions carry over unchanged into a jump or
        // fall.
        canrun = canrun2 = canclimb = !crouching;
        c->height = height;
        // Half the height keeps the capsule's bottom at the soldier's origin: height 2 centres at
        // 1, height 1 at 0.5. Crouching thus lowers the top and leaves the feet in place.
        c->center = {0, height * 0.5f, 0};
        cameranextposition = crouching ? cameralowposition : camerahighposition;

        if (Input::GetButton("Jump") && now > nextjump) {
            nextjump = now + jumpinterval;
            // Assigned, not added, so leftover fall speed cannot weaken the jump. In the air
            // gravity takes 20 per second off it, so a value of 2 stops rising after about 0.1
            // seconds.
            moveDirection.y = jumpHeight;
            if (auto* s = steps()) s->PlayOneShot(jumpclip);
            setBoth("jump", true);
            if (crouching) crouchcheck();  // stand up if there is headroom
        } else {
            setBoth("jump", false);
        }
        footsteps();
    } else {
        airTime += dt;
        moveDirection.y -= gravity * dt;
        // Pushed ahead throughout the fall, so the wait counts from landing: touching down at time
        // 10 with an interval of 1.5 allows the next jump at about 11.5.
        nextjump = now + jumpinterval;
        if (auto* s = steps()) s->Pause();
        grounded = false;
    }

    // The forward speed is the measured one, so he must already be moving ahead; strafing or
    // backing up does not start a run.
    bool run = Input::GetButton("Fire2") && canrun && canrun2 && localvelocity.z > 0.5f;
    running = run;
    speed = run ? runspeed : crouching ? crouchspeed : normalspeed;

    // Eases the pace but not the direction, so turns take effect at once. At dt 0.02 it closes 4%
    // of the gap: from 4 towards 8 the first step gives 4.16.
    wantedspeed = mathf::lerp(wantedspeed, speed, 2 * dt);
    targetVelocity = targetVelocity * wantedspeed;
    // Only x and z are replaced; y carries the jump and gravity on to the next frame.
    moveDirection.x = targetVelocity.x;
    moveDirection.z = targetVelocity.z;
}

// Runs before walkStep picks this frame's speed, so the loop follows the gait of the frame before.
void playercontroller::footsteps() {
    auto* s = steps();
    if (!s) return;
    if (localvelocity.magnitude() / speed >= 0.1f) {
        // Exact comparison works because speed is assigned straight from these fields; the eased
        // value lives in wantedspeed.
        if (speed == runspeed) {
            if (s->clip == walkloop || s->clip == crouchloop) s->clip = runloop;
        } else if (speed == crouchspeed) {
            if (s->clip == walkloop || s->clip == runloop) s->clip = crouchloop;
        } else {
            s->clip = walkloop;
        }
        if (!s->isPlaying()) {
            s->loop = true;
            s->Play();
        }
    } else {
        s->Pause();
    }
}

// Toggles the stance, and one blocking hit overhead leaves it as it is. walkStep applies the new
// height on the ground; after the toggle in a jump, that waits for the next grounded step.
void playercontroller::crouchcheck() {
    // The soldier's own capsule is not headroom.
    for (const auto& hit :
         physics::Physics::RaycastAll(transform().position(), Vec3::up(), kHeadroom, mask)) {
        GameObject* go = hit.gameObject.get();
        if (go && go != &gameObject() && !go->transform().isChildOf(transform())) return;
    }
    crouching = !crouching;
}

// Serves falls and hits from outside alike. It only lowers the points; the death check in Update
// acts on them.
void playercontroller::Damage(float damage) {
    // A hit of 15 asks for a kick of 5.
    if (GameObject* r = recoilCamera.get()) r->SendMessage("dorecoil", damage / 3);
    auto* s = steps();
    if ((!s || !s->isPlaying()) && hitpoints >= 0 && hurtsounds.size() >= 2) {
        // Index 0 holds the sound played last and is left out: with three sounds the pick is 1 or
        // 2. Hence the demand for at least two.
        int i = Random::range(1, static_cast<int>(hurtsounds.size()));
        if (auto* s2 = myAudioSource2.get()) {
            s2->clip = hurtsounds[static_cast<size_t>(i)];
            s2->pitch = 0.9f + 0.1f * Random::value();
            s2->Play();
        }
        // The sound just played moves to index 0, so it is not picked next time.
        std::swap(hurtsounds[static_cast<size_t>(i)], hurtsounds[0]);
    }
    hitpoints -= damage;
}

}  // namespace game
