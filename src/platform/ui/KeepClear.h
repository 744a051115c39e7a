#pragma once
// Keeps widgets out of areas that something else draws over the UI (the ad networks' banners):
// the component asks where those areas are on the screen and lays its object out around them, in
// one of three ways:
//  - Fill: the object fills the part of its parent that the areas leave free (of the free
//    rectangles, the one the content can be drawn largest in), scaled down when that part is
//    smaller than `minSize`. For screens whose widgets are anchored to their edges.
//  - Fit: the object keeps its size and moves into the free part nearest its place, scaled down
//    when no free part is large enough. For dialogs.
//  - Shift: the object keeps its size and moves the least distance that clears the areas, staying
//    inside its parent. For single widgets at an edge.
// It lays out when enabled and in every LateUpdate (so what is drawn is what the next taps reach),
// and owns its object's placement and scale from then on: the placement it first finds is the
// design it lays out from. The transform's position stays an animation's offset on top.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectPlacement.h"

namespace eng::ui {

class KeepClear : public Component {
  public:
    static constexpr std::string_view kTypeName = "KeepClear";
    enum class Mode { Fill, Fit, Shift };
    // Appends the areas to keep clear of, in screen pixels, on a screen of that size.
    using Areas = std::function<void(Vec2 screen, std::vector<Rect>& out)>;

    Mode mode = Mode::Fill;
    Vec2 minSize{};    // Fill: the least size the content needs, in the parent's units
    float margin = 8;  // kept between the object and every area, in the parent's units
    Areas areas;

    void OnEnable() override { layout(); }
    void LateUpdate() override { layout(); }
    // Lays the object out for the current screen now.
    void layout();
    void layout(Vec2 screen);

    // The scale the last layout drew the object at (1: its full size).
    float scale() const { return scale_; }

    static void reflect(TypeBuilder<KeepClear>& b) { b.field("margin", &KeepClear::margin); }

  private:
    struct Design {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    bool captured_ = false;
    Design design_{};
    float scale_ = 1;
    std::vector<Rect> screenAreas_;
    std::vector<Rect> blocked_;  // the areas in the parent's units, widened by the margin
    std::vector<Rect> free_;
};

// Whether two rects share some area (edges that only touch do not).
bool overlaps(const Rect& a, const Rect& b);
// The free rectangles of `bounds` that no rect of `blocked` overlaps and that cannot grow: every
// free rectangle of `bounds` lies in one of them. Replaces the contents of `out`.
void freeRects(const Rect& bounds, const std::vector<Rect>& blocked, std::vector<Rect>& out);

}  // namespace eng::ui
