#pragma once
// A text widget: the string it shows and its enabled flag (the component's own).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {

class Text : public Component {
public:
    static constexpr std::string_view kTypeName = "Text";
    std::string text;
    float fontSize = 24;
    Vec3 color{1, 1, 1};
    float alpha = 1;

    static void reflect(TypeBuilder<Text>& b) { b.field("text", &Text::text); }
};

}  // namespace eng::ui
