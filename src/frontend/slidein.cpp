/*
 * Animates a panel by easing a current point toward a resting point and writing it to the object
 * every frame. Awake takes the resting point from the object's position, so it must run before the
 * first OpenWindow, which shifts the current point by one screen size along the slide axis.
 */
#include "frontend/slidein.h"

#include "platform/core/Math.h"
#include "platform/ui/RectPlacement.h"

namespace game {

void slidein::Awake() {
    rectObject = &gameObject();
    eng::Vec3 p = transform().position();
    startingPosition = {p.x, p.y};
    anchoredPosition = startingPosition;
}

void slidein::OnEnable() {
    OpenWindow();
}

void slidein::OpenWindow() {
    eng::Vec2 screen = eng::ui::screenSize();
    switch (slideType) {
        case FromBottom:
            startingPosition.y -= screen.y;
            break;
        case FromTop:
            startingPosition.y += screen.y;
            break;
        case FromLeft:
            startingPosition.x -= screen.x;
            break;
        case FromRight:
            startingPosition.x += screen.x;
            break;
    }
    place();
}

// Only the coordinate on the slide axis eases; the other keeps its value.
void slidein::Update() {
    using eng::mathf::smoothStep;
    if (slideType == FromLeft || slideType == FromRight)
        startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
    else if (slideType == FromBottom || slideType == FromTop)
        startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
    place();
}

void slidein::CloseWindow() {
    // Moves the target only, and Update carries the panel there: a screen 1000 high gives 1250.
    anchoredPosition.y = eng::ui::screenSize().y * 1.25f;
}

void slidein::place() {
    if (rectObject) rectObject->transform().setPosition({startingPosition.x, startingPosition.y, 0});
}

}  // namespace game
