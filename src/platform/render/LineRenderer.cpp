/*
 * Stores a line's points and turns point lists into flat ribbons that face a viewer. Points stay
 * as they were set; worldPositions and bounds apply the object's transform on each call, unless
 * useWorldSpace is set. buildRibbon uses no component state, so it takes world points, widths and
 * colours from its caller.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace eng::render {

// An index out of range is ignored; the list never grows here.
void LineRenderer::setPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[size_t(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions[size_t(i)] : Vec3{};
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    std::vector<Vec3> out;
    worldPositions(out);
    return out;
}

void LineRenderer::worldPositions(std::vector<Vec3>& out) const {
    out.assign(positions.begin(), positions.end());
    if (!useWorldSpace) {
        Mat4 m = worldMatrix(transform());
        for (Vec3& p : out) p = m.transformPoint(p);
    }
    // The closing point makes the result one longer than positionCount. Two points are left open,
    // as closing them would only retrace the segment.
    if (loop && out.size() > 2) out.push_back(out.front());
}

Bounds LineRenderer::bounds() const {
    Bounds b;
    // Half the larger width pads each point on every axis after the transform, so scale does not
    // affect it.
    float w = std::max(startWidth, endWidth) * 0.5f;
    const Mat4 m = useWorldSpace ? Mat4::identity() : worldMatrix(transform());
    for (Vec3 p : positions) {
        p = m.transformPoint(p);
        b.encapsulate(p - Vec3{w, w, w});
        b.encapsulate(p + Vec3{w, w, w});
    }
    return b;
}

void LineRenderer::reflect(TypeBuilder<LineRenderer>& b) {
    reflectRenderer(b);
    b.field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("positionCount", ValueKind::Int,
               [](const LineRenderer& l) { return Value(int32_t(l.positionCount())); });
}

std::vector<RibbonVertex> buildRibbon(const std::vector<Vec3>& pts, const std::vector<float>& widths,
                                      const std::vector<Color>& colors, Vec3 viewer) {
    std::vector<RibbonVertex> out;
    buildRibbon(pts, widths, colors, viewer, out);
    return out;
}

void buildRibbon(const std::vector<Vec3>& pts, const std::vector<float>& widths,
                 const std::vector<Color>& colors, Vec3 viewer, std::vector<RibbonVertex>& out) {
    // Cleared before the early return, so a reused buffer holds no old ribbon when there are under
    // two points.
    out.clear();
    size_t n = pts.size();
    if (n < 2) return;
    out.reserve(n * 2);
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += distance(pts[i - 1], pts[i]);
    float walked = 0;
    Vec3 lastSide{1, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        // Direction of the line here: the mean of the segments on either side.
        Vec3 dir = (pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0]).normalized();
        Vec3 toViewer = (viewer - pts[i]).normalized();
        Vec3 side = cross(dir, toViewer).normalized();
        // A normalized side has squared length 1, so 0.5 tells it from a zero one. Reusing the
        // last side keeps the ribbon from collapsing or twisting there.
        if (side.sqrMagnitude() < 0.5f) side = lastSide;  // line points at the viewer
        lastSide = side;
        float half = (i < widths.size() ? widths[i] : 0.f) * 0.5f;
        Color c = i < colors.size() ? colors[i] : Color::white();
        if (i > 0) walked += distance(pts[i - 1], pts[i]);
        // Follows length, not index: points at distances 0, 1 and 4 get u 0, 0.25 and 1.
        float u = total > 0 ? walked / total : 0.f;
        out.push_back({pts[i] - side * half, c, u, 0.f});
        out.push_back({pts[i] + side * half, c, u, 1.f});
    }
}

}  // namespace eng::render
