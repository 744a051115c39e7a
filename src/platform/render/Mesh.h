#pragma once
// Triangle meshes in model space. Front faces wind clockwise as seen by the viewer, so for every
// triangle (a, b, c) cross(b - a, c - a) points out of the surface, the way its normals point.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

namespace eng::render {

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position
    std::vector<Vec2> uvs;      // one per position, or empty
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
    // Appends another mesh, its positions moved by `transform` and its normals turned with it.
    void append(const Mesh& other, const Mat4& transform = Mat4::identity());
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    // Bumped on every change so that GPU copies know to refresh.
    uint64_t version() const { return version_; }
    void markChanged() { ++version_; }

  private:
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace eng::render
