/*
 * Registers a screen area for drags while enabled and publishes their state in the static isdrag,
 * which the spin control reads.
 */
#include "player/My_Drag.h"

#include "platform/ui/RectPlacement.h"

namespace game {

eng::Ref<My_Drag> My_Drag::instance;
bool My_Drag::isdrag = false;

void My_Drag::Awake() {
    instance = this;
}

void My_Drag::OnEnable() {
    auto& in = eng::input::InputState::of(gameObject().engine());
    // The callback holds a reference it can test, not a bare this, and reports no area once the
    // component is gone.
    eng::Ref<My_Drag> self = this;
    area_ = in.addDragArea(*this, [self, &in]() -> std::optional<eng::input::Rect> {
        My_Drag* d = self.get();
        if (!d) return std::nullopt;
        eng::Vec2 s = in.screenSize();
        if (eng::GameObject* w = d->areaWidget.get()) {
            const eng::ui::Rect r = eng::ui::screenRectOf(*w, s);
            return eng::input::Rect{r.x, r.y, r.width, r.height};
        }
        return eng::input::Rect{d->rectX * s.x, d->rectY * s.y, d->rectWidth * s.x, d->rectHeight * s.y};
    });
}

void My_Drag::OnDisable() {
    // Zero means no area is registered, so a repeated disable removes nothing.
    if (area_) eng::input::InputState::of(gameObject().engine()).removeDragArea(area_);
    area_ = 0;
}

void My_Drag::OnDrag(const eng::input::PointerEventData&) {
    isdrag = true;
}
void My_Drag::OnEndDrag(const eng::input::PointerEventData&) {
    isdrag = false;
}

}  // namespace game
