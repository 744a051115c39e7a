#pragma once
// A trail behind a moving object: while `emitting`, the object's position is recorded every
// frame it has moved at least `minVertexDistance`; points older than `time` seconds (scaled game
// time) fall off the end. The ribbon runs from the oldest point to where the object is now, its
// width and colour blended from the head (start) to the tail (end).
#include <deque>

#include "platform/render/Drawables.h"
#include "platform/render/LineRenderer.h"

namespace eng::render {

class TrailRenderer : public Renderer {
  public:
    static constexpr std::string_view kTypeName = "TrailRenderer";
    float time = 5;
    float minVertexDistance = 0.1f;
    float startWidth = 1, endWidth = 0;
    Color startColor = Color::white(), endColor = Color::white().withAlpha(0);
    bool emitting = true;

    struct Point {
        Vec3 position;
        double time;
    };
    // Recorded points, oldest first (the object's current position is not among them).
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Forgets every point.
    void Clear() { points_.clear(); }

    // The ribbon's points, oldest first and ending at the object, with width and colour per point.
    void ribbon(std::vector<Vec3>& pts, std::vector<float>& widths, std::vector<Color>& colors) const;
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void reflect(TypeBuilder<TrailRenderer>& b);

  private:
    void record(double now);
    std::deque<Point> points_;
    Listed<TrailRenderer> listed_;
};

}  // namespace eng::render
