/*
 * Once per LateUpdate, mirrors a layer's blips into a pool of child images. The layer refills a
 * buffer kept between frames, the pool grows until it has an entry for each blip, and blip i then
 * drives pool entry i, so an image belongs to a list position and not to one marker. Surplus
 * images are deactivated, not destroyed.
 */
#include "platform/minimap/MinimapView.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace eng::minimap {

void MinimapView::LateUpdate() {
    const MinimapLayer* source = layer ? layer.get() : gameObject().GetComponent<MinimapLayer>();
    // No blips while the widget's own picture is switched off.
    const ui::Image* picture = gameObject().GetComponent<ui::Image>();
    const bool showing = source && (!picture || picture->enabled());
    std::vector<Blip>& blips = blips_;
    if (showing)
        source->blips(blips);
    else
        blips.clear();
    Engine& e = gameObject().engine();
    while (pool_.size() < blips.size()) {
        auto& dot = e.createObject("Blip", &transform());
        dot.AddComponent<ui::RectPlacement>().sizeDelta = {blipSize, blipSize};
        auto& img = dot.AddComponent<ui::Image>();
        img.sprite = sprite;
        img.raycastTarget = false;
        pool_.push_back(&dot);
    }
    shown_ = 0;
    for (size_t i = 0; i < pool_.size(); ++i) {
        GameObject* dot = pool_[i].get();
        if (!dot) continue;
        const bool on = i < blips.size();
        if (on) {
            auto* place = dot->GetComponent<ui::RectPlacement>();
            // Maps -1..1 to anchor fractions 0..1: a blip at x = 0.5 gets 0.75, one at -1 gets 0.
            const Vec2 at{0.5f + 0.5f * blips[i].position.x, 0.5f + 0.5f * blips[i].position.y};
            place->anchorMin = place->anchorMax = at;
            place->sizeDelta = {blipSize, blipSize};
            dot->GetComponent<ui::Image>()->color = blips[i].color;
            ++shown_;
        }
        if (dot->activeSelf() != on) dot->SetActive(on);
    }
}

}  // namespace eng::minimap
