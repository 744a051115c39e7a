#pragma once
// A text widget: the string it shows, its font size, colour and alignment in its rect.
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace eng::ui {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    static constexpr std::string_view kTypeName = "Text";
    std::string text;
    float fontSize = 24;
    Alignment alignment = Alignment::UpperLeft;

    static void reflect(TypeBuilder<Text>& b) {
        b.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alpha", &Text::alpha);
    }
};

}  // namespace eng::ui
