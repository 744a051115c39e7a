#pragma once
// A polyline drawn as a camera-facing ribbon, its width and colour blended from start to end
// (a tracer, a laser sight, a path).
#include <vector>

#include "platform/render/Renderer.h"

namespace eng::render {

class LineRenderer : public Renderer {
  public:
    static constexpr std::string_view kTypeName = "LineRenderer";
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // otherwise the positions are local to the object
    bool loop = false;          // joins the last point back to the first
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int n) { positions.resize(n > 0 ? size_t(n) : 0); }
    void setPosition(int i, Vec3 p);
    Vec3 getPosition(int i) const;
    void setPositions(std::vector<Vec3> ps) { positions = std::move(ps); }
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(Color c) { startColor = endColor = c; }

    std::vector<Vec3> worldPositions() const;
    // The same into `out`, reusing its storage.
    void worldPositions(std::vector<Vec3>& out) const;
    Bounds bounds() const override;
    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<LineRenderer>& b);

  private:
    Listed<LineRenderer> listed_;
};

// The points of a ribbon that faces a viewer: two per input point, left and right of the line,
// `widths` and `colors` per input point. Shared by lines and trails.
struct RibbonVertex {
    Vec3 position;
    Color color;
    float u;  // 0..1 along the line
    float v;  // 0 or 1 across it
};
std::vector<RibbonVertex> buildRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                                      const std::vector<Color>& colors, Vec3 viewer);
// The same into `out` (emptied first), reusing its storage.
void buildRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, Vec3 viewer, std::vector<RibbonVertex>& out);

}  // namespace eng::render
