#pragma once
// Draws a map layer's blips over its picture: one small image per marker in range, a child of this
// widget placed at the blip's spot (the layer's -1..1 map space across the widget's rect) in the
// marker's colour, while the widget's own picture (an image on it, if any) is switched on. The
// images are made once and reused from frame to frame.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/minimap/Minimap.h"

namespace eng::minimap {

class MinimapView : public Component {
  public:
    static constexpr std::string_view kTypeName = "MinimapView";
    Ref<MinimapLayer> layer;  // none: the layer on this object
    std::string sprite;       // the blips' picture
    float blipSize = 14;      // in the widget's units

    void LateUpdate() override;
    // The blip images shown now.
    int shown() const { return shown_; }

    static void reflect(TypeBuilder<MinimapView>& b) { b.field("blipSize", &MinimapView::blipSize); }

  private:
    std::vector<ObjRef> pool_;
    std::vector<Blip> blips_;  // this frame's, kept for its room
    int shown_ = 0;
};

}  // namespace eng::minimap
