/*
 * Measures, merges and re-lights triangle meshes held as parallel arrays. Merging shifts the added
 * indices past the existing vertices and keeps triangles facing outward, and recalculating normals
 * relies on that same winding. Both operations end by bumping the version, which code writing to
 * the public arrays directly has to do itself.
 */
#include "platform/render/Mesh.h"

namespace eng::render {

Bounds Mesh::bounds() const {
    Bounds b;
    for (const Vec3& p : positions) b.encapsulate(p);
    return b;
}

// The other mesh must be a different object, since the loops read its size while this one grows.
void Mesh::append(const Mesh& other, const Mat4& transform) {
    auto base = static_cast<uint32_t>(positions.size());
    auto nm = normalMatrix(transform);
    // A mirroring transform turns the winding inside out; swap two corners to keep it outward.
    float det = transform.at(0, 0) *
                    (transform.at(1, 1) * transform.at(2, 2) - transform.at(1, 2) * transform.at(2, 1)) -
                transform.at(0, 1) *
                    (transform.at(1, 0) * transform.at(2, 2) - transform.at(1, 2) * transform.at(2, 0)) +
                transform.at(0, 2) *
                    (transform.at(1, 0) * transform.at(2, 1) - transform.at(1, 1) * transform.at(2, 0));
    // A scale of (-1, 1, 1) gives a determinant of -1, so each triangle (a, b, c) is stored as (a,
    // c, b).
    bool mirrored = det < 0;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(transform.transformPoint(other.positions[i]));
        Vec3 n = i < other.normals.size() ? other.normals[i] : Vec3{};
        normals.push_back(Vec3{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z,
                               nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                               nm[2] * n.x + nm[5] * n.y + nm[8] * n.z}
                              .normalized());
    }
    // Pads a mesh that had no uvs with zeros, so that the new ones line up with their positions.
    uvs.resize(base);
    for (size_t i = 0; i < other.positions.size(); ++i)
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                 c = other.indices[i + 2] + base;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    markChanged();
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // Left unnormalized: its length is twice the triangle's area, which is what gives larger
        // triangles more weight in the sum.
        Vec3 n = cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
    markChanged();
}

}  // namespace eng::render
