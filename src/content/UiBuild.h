#pragma once
// Small builders for the menus' widgets: canvases, panels, images, texts, buttons and sliders placed
// in reference pixels (1280 x 720, landscape), and the buttons' wiring by operation name.
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game::ui {

// Where a widget sits in its parent: its pivot `pos` pixels from the anchor point, `size` pixels
// large. By default the anchor and the pivot are the centres.
struct Place {
    eng::Vec2 pos{};
    eng::Vec2 size{100, 100};
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pivot{0.5f, 0.5f};
};
inline Place at(float x, float y, float w, float h) {
    return {{x, y}, {w, h}};
}
// Anchored to a corner or edge: (0, 1) is the top-left corner, (1, 0.5) the right edge; `x`, `y`
// place the widget's centre from there.
inline Place pinned(float ax, float ay, float x, float y, float w, float h) {
    return {{x, y}, {w, h}, {ax, ay}};
}
// Fills the parent.
Place fill();

namespace color {
inline constexpr eng::Vec3 white{1, 1, 1};
inline constexpr eng::Vec3 dark{0.08f, 0.1f, 0.12f};
inline constexpr eng::Vec3 panel{0.13f, 0.16f, 0.2f};
inline constexpr eng::Vec3 accent{0.95f, 0.62f, 0.12f};
inline constexpr eng::Vec3 green{0.25f, 0.7f, 0.3f};
inline constexpr eng::Vec3 red{0.8f, 0.22f, 0.2f};
inline constexpr eng::Vec3 gold{1.f, 0.84f, 0.2f};
inline constexpr eng::Vec3 grey{0.45f, 0.48f, 0.52f};
}  // namespace color

eng::GameObject& canvas(eng::Engine& e, std::string name, int sortingOrder);
// A placed object with nothing to draw (a group).
eng::GameObject& node(eng::GameObject& parent, std::string name, const Place& p);
eng::ui::Image& image(eng::GameObject& parent, std::string name, const Place& p, std::string sprite,
                      eng::Vec3 tint = color::white, float alpha = 1);
eng::ui::Text& text(eng::GameObject& parent, std::string name, const Place& p, std::string s,
                    float fontSize = 28, eng::ui::Alignment align = eng::ui::Alignment::MiddleCenter);
// A button with a background image and nothing else.
eng::ui::Button& button(eng::GameObject& parent, std::string name, const Place& p, std::string sprite,
                        eng::Vec3 tint = color::accent);
// The caption colour that reads on a button of that tint: dark on bright tints, white otherwise.
eng::Vec3 labelColor(eng::Vec3 tint);
// A button with a centred caption (its child "Label") in the colour that reads on its tint.
eng::ui::Button& button(eng::GameObject& parent, std::string name, const Place& p, std::string sprite,
                        std::string caption, eng::Vec3 tint = color::accent, float fontSize = 28);
// A horizontal slider over 0 to 1: a track with a fill (its child "Fill") that shows the value.
eng::ui::Slider& slider(eng::GameObject& parent, std::string name, const Place& p);

// Wiring: the press calls `op` of the component `type` on `target`, with `arg` if given.
void onClick(eng::ui::Button& b, eng::GameObject& target, std::string_view type, std::string_view op,
             eng::Value arg = {});
// The press switches `target` on or off.
void onClickShow(eng::ui::Button& b, eng::GameObject& target, bool on);
void onChange(eng::ui::Slider& s, eng::GameObject& target, std::string_view type, std::string_view op);

}  // namespace game::ui
