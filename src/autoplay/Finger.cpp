#include "autoplay/Finger.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Pointer.h"

namespace game::autoplay {

using eng::Vec2;

namespace {

// Pixels kept between the finger and the screen's edge.
constexpr float kEdge = 2;

bool onScreen(Vec2 p, Vec2 screen) {
    return p.x >= kEdge && p.y >= kEdge && p.x <= screen.x - kEdge && p.y <= screen.y - kEdge;
}

}  // namespace

Finger::Finger(eng::Engine& e, int fingerId) : engine_(e), id_(fingerId) {}

Finger::~Finger() {
    lift();
}

eng::touchpad::TouchArea* Finger::area() const {
    return down_ ? area_.get() : nullptr;
}

void Finger::lift() {
    if (!down_) return;
    eng::input::InputState::of(engine_).touchUp(id_, pos_);
    down_ = false;
    area_ = nullptr;
}

// Comes down where the drag has the most room: on the free spot, of the areas that take touches,
// farthest from the screen's edge in the drag's direction. A spot is free when a tap there reaches
// no widget; the spot also keeps this frame's drag inside the area, so the area takes the finger.
bool Finger::comeDown(Vec2 pixels) {
    if (down_) return true;
    auto& in = eng::input::InputState::of(engine_);
    const Vec2 screen = in.screenSize();
    const Vec2 dir = pixels.magnitude() > 0 ? pixels * (1.f / pixels.magnitude()) : Vec2{1, 0};
    eng::touchpad::TouchArea* best = nullptr;
    Vec2 bestSpot{};
    float bestRoom = -1;
    for (auto* a : engine_.findObjectsOfType<eng::touchpad::TouchArea>()) {
        if (!a->touchEnabled) continue;
        const Vec2 lo{a->rectX * screen.x, a->rectY * screen.y};
        const Vec2 hi{(a->rectX + a->rectWidth) * screen.x, (a->rectY + a->rectHeight) * screen.y};
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                const Vec2 spot{lo.x + (hi.x - lo.x) * static_cast<float>(i) / kSteps,
                                lo.y + (hi.y - lo.y) * static_cast<float>(j) / kSteps};
                const Vec2 end = spot + pixels;
                const Vec2 n{end.x / screen.x, end.y / screen.y};
                if (!a->contains(n) || !onScreen(spot, screen) || !onScreen(end, screen)) continue;
                if (eng::ui::hitTest(spot)) continue;
                const float roomX = dir.x >= 0 ? screen.x - spot.x : spot.x;
                const float roomY = dir.y >= 0 ? screen.y - spot.y : spot.y;
                const float room = std::abs(dir.x) * roomX + std::abs(dir.y) * roomY;
                if (room > bestRoom) {
                    bestRoom = room;
                    best = a;
                    bestSpot = spot;
                }
            }
    }
    if (!best) return false;
    in.touchDown(id_, bestSpot);
    down_ = true;
    pos_ = bestSpot;
    area_ = best;
    return true;
}

bool Finger::drag(Vec2 pixels) {
    auto& in = eng::input::InputState::of(engine_);
    if (down_ && !area_.get()) lift();  // its area went away (a pad switched off)
    if (!down_) {
        if (!comeDown(pixels)) return false;
    } else if (!onScreen(pos_ + pixels, in.screenSize())) {
        lift();
        return false;
    }
    if (pixels == Vec2{}) return true;
    pos_ = pos_ + pixels;
    in.touchMove(id_, pos_);
    return true;
}

}  // namespace game::autoplay
