#pragma once
// Base of the widgets that draw: colour with alpha and whether the widget catches taps. The
// component's enabled flag shows or hides it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng::ui {

class Graphic : public Component {
  public:
    Vec3 color{1, 1, 1};  // red, green, blue in 0 to 1
    float alpha = 1;
    // Catches taps over its rect (and hands them to the button above it); off lets taps through.
    bool raycastTarget = true;
};

}  // namespace eng::ui
