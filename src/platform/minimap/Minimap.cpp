#include "platform/minimap/Minimap.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace eng::minimap {

std::vector<Blip> MinimapLayer::blips() const {
    std::vector<Blip> out;
    Vec3 origin{};
    float yaw = 0;
    if (GameObject* c = centre.get()) {
        origin = c->transform().position();
        Vec3 f = c->transform().forward();
        if (rotateWithCentre && (f.x != 0 || f.z != 0)) yaw = std::atan2(f.x, f.z);
    }
    const float cs = std::cos(yaw), sn = std::sin(yaw);
    const float r = range > 0 ? range : 1.f;
    for (MinimapMarker* m : gameObject().engine().findObjectsOfType<MinimapMarker>()) {
        if (!m->enabled()) continue;
        Vec3 d = m->transform().position() - origin;
        // Turn the offset so that the centre's heading points along +y.
        Vec2 p{(d.x * cs - d.z * sn) / r, (d.x * sn + d.z * cs) / r};
        if (p.magnitude() > 1.f) continue;
        out.push_back({p, m->icon, m->color, m->handle()});
    }
    return out;
}

}  // namespace eng::minimap
