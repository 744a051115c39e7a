#include "platform/render/PointLights.h"

#include <algorithm>

namespace eng::render {

namespace {
constexpr float kMinShare = 1.f / 200.f;

Vec3 clampInto(Vec3 p, const Bounds& b) {
    return {std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y),
            std::clamp(p.z, b.min.z, b.max.z)};
}
}  // namespace

int pickPointLights(std::span<const PointLightData> lights, const Bounds& box, Vec3 viewer,
                    std::span<int> out) {
    if (out.empty() || box.empty()) return 0;
    constexpr int kMax = 16;
    const int cap = std::min<int>(int(out.size()), kMax);
    float scores[kMax];
    int n = 0;
    const Vec3 seen = clampInto(viewer, box);
    const Vec3 size = box.size();
    const float ground = std::max({size.x * size.z, size.x * size.y, size.y * size.z});
    for (int i = 0; i < int(lights.size()); ++i) {
        const PointLightData& l = lights[size_t(i)];
        if (l.range <= 0 || l.strength <= 0) continue;
        // A lamp does not light a whole plain: every pixel of the surface would pay for a pool of
        // light on a sliver of it.
        if (kPi * l.range * l.range < ground * kMinShare) continue;
        const float reach = distance(clampInto(l.position, box), l.position);
        if (reach >= l.range) continue;
        // As the shader fades it, at the box and at the part of the box the viewer sees.
        const float atBox = 1.f - reach / l.range;
        const float atSeen = std::max(0.f, 1.f - distance(seen, l.position) / l.range);
        const float score = l.strength * atBox * atBox * (0.25f + atSeen * atSeen);
        if (n == cap && score <= scores[n - 1]) continue;
        int at = n == cap ? n - 1 : n++;
        while (at > 0 && scores[at - 1] < score) {
            scores[at] = scores[at - 1];
            out[size_t(at)] = out[size_t(at - 1)];
            --at;
        }
        scores[at] = score;
        out[size_t(at)] = i;
    }
    return n;
}

}  // namespace eng::render
