/*
 * Turns a wanted view direction into finger drags, and reads the view back from the look
 * controller to learn what is left. A target point goes through anglesTo to become yaw and pitch,
 * and turnToward converts the remaining degrees to pixels for the finger, one frame's worth per
 * call. The look controller and the scope are cached and looked up again when their references go
 * empty. The free functions at the end press ad and menu buttons and need no AimControl.
 */
#include "autoplay/Aim.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/adview/HouseAds.h"
#include "platform/ballistics/SniperScope.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/touchpad/TouchPad.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectPlacement.h"
#include "player/FirstPersonExample.h"

namespace game::autoplay {

using eng::Vec2;
using eng::Vec3;

namespace {

// What the touch pads multiply a pixel by to make axis units, as they compute it.
double pixelsToAxis() {
    return static_cast<double>(eng::touchpad::kPixelsToAxis) *
           static_cast<double>(eng::touchpad::sensitivity());
}

// The pixels whose axis value the pads round to the nearest whole step of 0.001 below `pixels`.
float wholeSteps(float pixels, double scale) {
    // A zero scale gives no axis movement, and dividing by it below would not give a finite pixel
    // count.
    if (scale <= 0) return 0;
    // Rounds to the nearest step, so the result can be slightly longer than the input. With a
    // scale of 0.02, 10.03 pixels make 0.2006, which rounds to 0.201 and comes back as 10.05
    // pixels.
    const double axis = std::round(static_cast<double>(pixels) * scale * 1000.0) / 1000.0;
    return static_cast<float>(axis / scale);
}

// Shifts the yaw by whole turns until it lies within 180 degrees of `near`: -170 near 175 becomes
// 190.
float wrapNear(float yaw, float near) {
    while (yaw - near > 180.f) yaw -= 360.f;
    while (yaw - near < -180.f) yaw += 360.f;
    return yaw;
}

}  // namespace

AimControl::AimControl(eng::Engine& e) : engine_(e), finger_(e) {}

// Null when the scene has no look controller, so callers check it. A failed search is not
// remembered: the next call walks the scene again.
FirstPersonExample* AimControl::look() const {
    if (auto* f = look_.get()) return f;
    look_ = engine_.findObjectOfType<FirstPersonExample>();
    return look_.get();
}

eng::ballistics::SniperScope* AimControl::scope() const {
    if (auto* s = scope_.get()) return s;
    scope_ = engine_.findObjectOfType<eng::ballistics::SniperScope>();
    return scope_.get();
}

bool AimControl::ready() const {
    auto* f = look();
    return f && f->cameraTransformOrNull();
}

eng::GameObject* AimControl::rig() const {
    auto* f = look();
    return f ? &f->gameObject() : nullptr;
}

// Without a look controller this gives zero angles, the same as a view straight ahead; ready()
// tells the two apart.
ViewAngles AimControl::view() const {
    auto* f = look();
    return f ? ViewAngles{f->yaw(), f->pitch()} : ViewAngles{};
}

Vec3 AimControl::eye() const {
    auto* f = look();
    eng::Transform* cam = f ? f->cameraTransformOrNull() : nullptr;
    return cam ? cam->position() : Vec3{};
}

Vec3 AimControl::forward() const {
    auto* f = look();
    eng::Transform* cam = f ? f->cameraTransformOrNull() : nullptr;
    return cam ? cam->forward() : Vec3::forward();
}

// Limits the yaw as given, without wrapping it by whole turns, and needs the minimum yaw to be no
// greater than the maximum.
ViewAngles AimControl::clamped(ViewAngles v) const {
    auto* f = look();
    if (!f) return v;
    return {std::clamp(v.yaw, f->minimumYaw(), f->maximumYaw()),
            std::clamp(v.pitch, FirstPersonExample::kMinPitch, FirstPersonExample::kMaxPitch)};
}

std::optional<ViewAngles> AimControl::anglesTo(Vec3 world) const {
    auto* f = look();
    eng::Transform* cam = f ? f->cameraTransformOrNull() : nullptr;
    if (!cam) return std::nullopt;
    Vec3 d = world - cam->position();
    // Yaw and pitch are relative to the rig, so the direction is taken into the space of the
    // camera's parent; without a parent the world direction serves.
    if (eng::Transform* rig = cam->parent()) d = rig->inverseTransformDirection(d);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point practically at the eye has no direction to turn to.
    if (flat < 1e-4f && std::abs(d.y) < 1e-4f) return std::nullopt;
    // Yaw is zero along z and grows toward x. An offset of (10, 10, 10) gives yaw 45, a flat
    // distance of 14.14 and pitch 35.3.
    ViewAngles v{std::atan2(d.x, d.z) * eng::kRad2Deg, std::atan2(d.y, flat) * eng::kRad2Deg};
    // The limits may span more than a half turn: the yaw is taken nearest the view within them.
    v.yaw = wrapNear(v.yaw, f->yaw());
    // The unshifted yaw is tried first because it is nearest the view. With limits of -180 to 180
    // and a view at 170, a raw yaw of -175 wraps to 185, which is outside, and the turn of -360
    // brings it back to -175.
    for (float turn : {0.f, 360.f, -360.f})
        if (v.yaw + turn >= f->minimumYaw() && v.yaw + turn <= f->maximumYaw()) {
            v.yaw += turn;
            break;
        }
    if (v.yaw < f->minimumYaw() || v.yaw > f->maximumYaw()) return std::nullopt;
    if (v.pitch < FirstPersonExample::kMinPitch || v.pitch > FirstPersonExample::kMaxPitch)
        return std::nullopt;
    return v;
}

float AimControl::degreesPerPixel() const {
    return static_cast<float>(FirstPersonExample::kDegreesPerAxisUnit * pixelsToAxis());
}

// Works from the view as it stands on each call, so rounding and lost drags are made up by later
// calls.
float AimControl::turnToward(ViewAngles want) {
    // Infinity keeps a caller that compares the result with a tolerance from believing it is on
    // target.
    if (!ready()) return std::numeric_limits<float>::infinity();
    const ViewAngles now = view();
    want = clamped(want);
    const float dYaw = want.yaw - now.yaw, dPitch = want.pitch - now.pitch;
    const float k = degreesPerPixel();
    if (k <= 0) return std::max(std::abs(dYaw), std::abs(dPitch));
    Vec2 px{dYaw / k, dPitch / k};
    // Both axes shrink by one factor, which keeps the drag's direction: (60, 80) is 100 pixels
    // long and becomes (28.8, 38.4).
    if (const float m = px.magnitude(); m > kMaxPixelsPerFrame) px = px * (kMaxPixelsPerFrame / m);
    const double scale = pixelsToAxis();
    px = {wholeSteps(px.x, scale), wholeSteps(px.y, scale)};
    // The turn is predicted from the rounded pixels, since those are what the finger sends.
    const Vec2 turned = px * k;
    // The finger has to be down before its area is asked for, because area() is null while it is
    // up.
    if (!finger_.isDown() && !finger_.comeDown(px)) return std::max(std::abs(dYaw), std::abs(dPitch));
    Vec2 send = px;
    // Only the pixels sent change sign for an inverted axis; `turned` keeps the sign of the wanted
    // turn.
    if (auto* a = finger_.area()) {
        if (a->invertX) send.x = -send.x;
        if (a->invertY) send.y = -send.y;
    }
    // A drag that would leave the screen lifts the finger instead, so the whole angle is still to
    // turn.
    if (!finger_.drag(send)) return std::max(std::abs(dYaw), std::abs(dPitch));
    return std::max(std::abs(dYaw - turned.x), std::abs(dPitch - turned.y));
}

int AimControl::zoom() const {
    auto* s = scope();
    return s ? s->level() : 0;
}

std::vector<float> AimControl::fieldsOfView() const {
    auto* s = scope();
    if (!s) return {};
    return {s->fieldsOfView.begin(), s->fieldsOfView.end()};
}

// Presses at most once per call and returns true only when a later call reads the wanted level. A
// failed tap also gives false, so the caller simply tries again.
bool AimControl::stepZoom(int level) {
    const int now = zoom();
    if (now == level) return true;
    (void)tapButton(now < level ? "ZoomInButton" : "ZoomOutButton");
    return false;
}

eng::GameObject* AimControl::underReticle(float maxDistance) const {
    eng::GameObject* player = rig();
    if (!player) return nullptr;
    const eng::Transform& rig = player->transform();
    for (auto& h :
         eng::physics::Physics::RaycastAll(eye(), forward(), maxDistance, eng::physics::kDefaultRaycastLayers,
                                           eng::physics::QueryTriggerInteraction::Ignore)) {
        eng::GameObject* go = h.gameObject.get();
        // The ray starts at the player's own camera, so the rig and its children are passed over,
        // as are hits whose object is gone.
        if (!go || go->transform().isChildOf(rig) || &go->transform() == &rig) continue;
        return go;
    }
    return nullptr;
}

// True means the tap was queued, not that the ad has gone; frames must run before it takes effect.
// The tap has its own finger id, apart from the dragging finger's default.
bool closeFullScreenAd(eng::Engine& e) {
    auto* ads = eng::adview::find(e);
    auto close = ads ? ads->closeRect() : std::nullopt;
    if (!close) return false;
    // Down and up queued together: the input shows the down in one frame and the up in the next.
    constexpr int kTapFinger = 43;
    auto& in = eng::input::InputState::of(e);
    const Vec2 at{close->x + close->width / 2, close->y + close->height / 2};
    in.touchDown(kTapFinger, at);
    in.touchUp(kTapFinger, at);
    return true;
}

// An empty result means the tap was sent; otherwise the string is the reason.
std::optional<std::string> tapButton(std::string_view name) {
    eng::Engine* e = eng::Engine::currentOrNull();
    if (!e) return std::string("no engine is running");
    eng::GameObject* target = nullptr;
    e->forEachObject([&](eng::GameObject& go) {
        if (!target && go.name == name && go.activeInHierarchy() && go.GetComponent<eng::ui::Button>())
            target = &go;
    });
    if (!target) return fmt::format("no active button named \"{}\"", name);
    if (auto why = eng::ui::whyNotPressable(*target)) return why;
    const Vec2 at = eng::ui::screenRectOf(*target, eng::ui::screenSize()).center();
    // The topmost hit must be this very button, or the tap would land on whatever covers it.
    if (eng::ui::hitTest(at) != target->GetComponent<eng::ui::Button>())
        return fmt::format("\"{}\" is covered: a tap at its centre does not reach it", name);
    eng::ui::tap(at);
    return std::nullopt;
}

}  // namespace game::autoplay
