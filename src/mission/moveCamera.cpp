/*
 * Runs a level's camera flight with tweens bound to the camera's own object. OnEnable cancels old
 * tweens, places the camera, then starts the glide and, in one mode, a delayed turn; OnDisable
 * only pauses them.
 */
#include "mission/moveCamera.h"

#include <array>

#include "platform/tween/Tween.h"
#include "state/Progress.h"

namespace game {

namespace {

// Null both for an index outside the list and for a reference that resolves to nothing, so callers
// need one test.
eng::GameObject* entry(const std::vector<eng::ObjRef>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}

// Level index of mode 3 → heading (degrees) and turn time (seconds).
constexpr std::array<moveCamera::Turn, 20> kModeThreeTurns{{
    {131.f, 5.f},    {32.72f, 4.f},   {32.72f, 4.f},  {32.72f, 4.f},   {191.f, 4.f},
    {-220.04f, 4.f}, {-241.34f, 4.f}, {266.28f, 4.f}, {173.f, 4.f},    {230.f, 4.f},
    {129.97f, 4.f},  {-236.94f, 4.f}, {226.88f, 4.f}, {-171.09f, 4.f}, {-7.4f, 4.f},
    {83.04f, 4.f},   {49.f, 4.f},     {-181.f, 4.f},  {-323.2f, 4.f},  {-27.f, 4.f},
}};

}  // namespace

std::optional<moveCamera::Turn> moveCamera::modeThreeTurn(int level) {
    if (level < 0 || level >= static_cast<int>(kModeThreeTurns.size())) return std::nullopt;
    return kModeThreeTurns[static_cast<size_t>(level)];
}

void moveCamera::OnEnable() {
    isonce = true;
    const int level = progress::level();
    eng::GameObject& cam = gameObject();
    // A fly-over paused by an earlier disable is not resumed: this one starts afresh.
    eng::tween::cancel(cam);
    // Without a start entry the glide begins wherever the camera stands.
    if (eng::GameObject* from = entry(initialPoint, level)) {
        transform().setPosition(from->transform().position());
        transform().setRotation(from->transform().rotation());
    }
    if (eng::GameObject* to = entry(ReachPoint, level))
        eng::tween::move(cam, to->transform().position(), movespeed).setEase(eng::tween::Ease::Linear);
    if (progress::mode() == 3 && isPlayThisAnim) {
        // The table overwrites the fields: level 0 turns to 131 degrees in 5 s, so with the delay
        // it runs from 2 s to 7 s. Level 20 and above use what the fields already hold.
        if (auto t = modeThreeTurn(level)) {
            rotationValue = t->heading;
            animationTime = t->seconds;
        }
        eng::tween::rotateLocalAngle(cam, eng::tween::Axis::Y, rotationValue, animationTime)
            .setDelay(kTurnDelay)
            .setEase(eng::tween::Ease::Linear);
    }
}

void moveCamera::OnDisable() {
    // The paused tweens stay with the object until the next OnEnable cancels them.
    eng::tween::pause(gameObject());
}

}  // namespace game
