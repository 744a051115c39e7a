#pragma once
// The minimap package: a marker on each object the map shows, and map layers that place the
// enabled markers around a centre (the player) for drawing over the layer's image.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::minimap {

// Shown on the map while the component is enabled and its object active.
class MinimapMarker : public Component {
  public:
    static constexpr std::string_view kTypeName = "MinimapMarker";
    std::string icon = "enemy";
    Vec3 color{1, 0.2f, 0.2f};

    void OnEnable() override;
    void OnDisable() override;
    static void reflect(TypeBuilder<MinimapMarker>& b) { b.field("icon", &MinimapMarker::icon); }
};

struct Blip {
    Vec2 position;  // map space: -1..1 on both axes, +y ahead of the centre
    std::string icon;
    Vec3 color;
    Handle marker;
};

class MinimapLayer : public Component {
  public:
    static constexpr std::string_view kTypeName = "MinimapLayer";
    std::string image;             // the layer's picture
    ObjRef centre;                 // what the map is centred on; none: the world origin
    float range = 150.f;           // world units from the centre to the map's edge
    bool rotateWithCentre = true;  // the centre's heading points up on the map

    // The enabled markers within range, in the order they were enabled.
    std::vector<Blip> blips() const;
    // The same into `out`, reusing its room (for every frame).
    void blips(std::vector<Blip>& out) const;

    static void reflect(TypeBuilder<MinimapLayer>& b) {
        b.field("image", &MinimapLayer::image).field("range", &MinimapLayer::range);
    }
};

}  // namespace eng::minimap
