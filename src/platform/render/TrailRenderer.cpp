/*
 * Keeps a queue of timed positions behind an object and turns it into ribbon points and bounds.
 * Being enabled lists the trail with the engine's Drawables and records a first position; each
 * LateUpdate then trims and extends the queue. ribbon() and bounds() only read it, adding the
 * object's present position as the head.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Drawables.h"

namespace eng::render {

void TrailRenderer::OnEnable() {
    Drawables::of(gameObject().engine()).trails.add(this, listed_.stamp());
    record(gameObject().engine().time().time);
}

void TrailRenderer::OnDisable() {
    // find may return null, and then there is no list to leave.
    if (auto* d = Drawables::find(gameObject().engine())) d->trails.remove(this);
}

void TrailRenderer::LateUpdate() {
    record(gameObject().engine().time().time);
}

// Old points go first, even when not emitting, so a trail switched off still shrinks away. With
// time 5 at second 12, a point from 6.9 is dropped and one from 7 stays.
void TrailRenderer::record(double now) {
    while (!points_.empty() && now - points_.front().time > double(time)) points_.pop_front();
    if (!emitting) return;
    Vec3 p = transform().position();
    if (points_.empty() || distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::ribbon(std::vector<Vec3>& pts, std::vector<float>& widths,
                           std::vector<Color>& colors) const {
    pts.clear();
    widths.clear();
    colors.clear();
    if (points_.empty()) return;
    double now = gameObject().engine().time().time;
    auto add = [&](Vec3 p, double t) {
        // 0 at the head (now), 1 at the tail (`time` seconds ago).
        float age = time > 0 ? float(std::clamp((now - t) / double(time), 0.0, 1.0)) : 1.f;
        pts.push_back(p);
        // With widths 1 to 0 and time 5, a point 2 seconds old has age 0.4 and width 0.6.
        widths.push_back(startWidth + (endWidth - startWidth) * age);
        colors.push_back(Color::lerp(startColor, endColor, age));
    };
    for (const Point& p : points_) add(p.position, p.time);
    Vec3 head = transform().position();
    // Skipped when the object is still at its newest point, which would give a segment of no
    // length.
    if (distance(head, points_.back().position) > 1e-4f) add(head, now);
}

Bounds TrailRenderer::bounds() const {
    Bounds b;
    float w = std::max(startWidth, endWidth) * 0.5f;
    if (points_.empty()) return b;
    auto add = [&](Vec3 p) {
        b.encapsulate(p - Vec3{w, w, w});
        b.encapsulate(p + Vec3{w, w, w});
    };
    for (const Point& p : points_) add(p.position);
    add(transform().position());  // the head
    return b;
}

void TrailRenderer::reflect(TypeBuilder<TrailRenderer>& b) {
    reflectRenderer(b);
    b.field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("emitting", &TrailRenderer::emitting)
        .field("positionCount", ValueKind::Int,
               [](const TrailRenderer& t) { return Value(int32_t(t.positionCount())); })
        .op("Clear", &TrailRenderer::Clear);
}

}  // namespace eng::render
