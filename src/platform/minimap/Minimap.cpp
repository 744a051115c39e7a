#include "platform/minimap/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace eng::minimap {

namespace {

// The engine's enabled markers, so that a map finds them without scanning every component.
struct Markers {
    explicit Markers(Engine&) {}
    std::vector<MinimapMarker*> enabled;
};

}  // namespace

void MinimapMarker::OnEnable() {
    gameObject().engine().service<Markers>().enabled.push_back(this);
}

void MinimapMarker::OnDisable() {
    if (auto* m = gameObject().engine().findService<Markers>()) std::erase(m->enabled, this);
}

std::vector<Blip> MinimapLayer::blips() const {
    std::vector<Blip> out;
    blips(out);
    return out;
}

void MinimapLayer::blips(std::vector<Blip>& out) const {
    size_t n = 0;
    Vec3 origin{};
    float yaw = 0;
    if (GameObject* c = centre.get()) {
        origin = c->transform().position();
        Vec3 f = c->transform().forward();
        if (rotateWithCentre && (f.x != 0 || f.z != 0)) yaw = std::atan2(f.x, f.z);
    }
    const float cs = std::cos(yaw), sn = std::sin(yaw);
    const float r = range > 0 ? range : 1.f;
    if (const auto* markers = gameObject().engine().findService<Markers>())
        for (const MinimapMarker* m : markers->enabled) {
            Vec3 d = m->transform().position() - origin;
            // Turn the offset so that the centre's heading points along +y.
            Vec2 p{(d.x * cs - d.z * sn) / r, (d.x * sn + d.z * cs) / r};
            if (p.magnitude() > 1.f) continue;
            // Filled in place, so that the icons' strings keep their room.
            if (n == out.size()) out.emplace_back();
            Blip& b = out[n++];
            b.position = p;
            b.icon = m->icon;
            b.color = m->color;
            b.marker = m->handle();
        }
    out.resize(n);
}

}  // namespace eng::minimap
