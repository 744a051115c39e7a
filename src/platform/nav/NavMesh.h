#pragma once
// Navigation meshes built from a scene's walkable geometry (Recast), and path queries on them
// (Detour). A mission scene hands its triangles to NavMesh::Load when it loads; the mesh is cached
// per level key in memory and, when a folder is given, on disk, and rebuilt only when the
// geometry or the settings change. The loaded mesh belongs to the running scene. Points on the
// mesh lie up to one cell height above the surface they stand for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

class dtNavMesh;

namespace eng::nav {

// Area kinds of triangles: 0 blocks, 1 to 15 are walkable kinds that an area mask selects.
constexpr uint8_t kNotWalkable = 0;
constexpr uint8_t kWalkable = 1;
constexpr uint32_t kAllAreas = 0xFFFF;

using PolyRef = uint32_t;  // a polygon of a mesh (Detour's reference)

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<uint8_t> areas;     // one per triangle

    void addTriangle(Vec3 a, Vec3 b, Vec3 c, uint8_t area = kWalkable);
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, uint8_t area = kWalkable);  // corners in order
    // A solid axis-aligned box; its top is walkable when `area` is.
    void addBox(Vec3 center, Vec3 size, uint8_t area = kWalkable);
    size_t triangleCount() const { return areas.size(); }
    uint64_t hash() const;
};

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 128;                             // cells per tile side
    float regionMinSize = 8, regionMergeSize = 20;  // cells, per side
    float edgeMaxLen = 12, edgeMaxError = 1.3f;
    float detailSampleDist = 6, detailSampleMaxError = 1;
    uint64_t hash() const;
};

// A built mesh: immutable, shared by the scenes and agents that use it.
class NavMeshData {
  public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    static std::shared_ptr<const NavMeshData> build(const NavGeometry& g, const NavBuildSettings& s);
    bool save(const std::filesystem::path& file) const;
    // Nullptr when the file is missing, damaged, or made for other geometry or settings.
    static std::shared_ptr<const NavMeshData> load(const std::filesystem::path& file, uint64_t key);

    const dtNavMesh* mesh() const { return mesh_; }
    const NavBuildSettings& settings() const { return settings_; }
    uint64_t key() const { return key_; }  // hash of the geometry and the settings
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    int polyCount() const { return polys_; }
    // Half size of the box searched for the mesh around a point.
    Vec3 queryExtents() const;

  private:
    NavMeshData() = default;
    bool addTiles();
    dtNavMesh* mesh_ = nullptr;
    NavBuildSettings settings_;
    uint64_t key_ = 0;
    float orig_[3]{};
    float tileWidth_ = 0;
    int maxTiles_ = 0, maxPolys_ = 0;
    std::vector<std::vector<unsigned char>> tiles_;
    int polys_ = 0;
};

struct NavMeshHit {
    Vec3 position{};
    float distance = INFINITY;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vec3> corners;  // from the start to the end point
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    float length() const;
};

class NavMesh {
  public:
    // Builds the mesh of a level, or takes it from the cache, and makes it the running scene's.
    // `cacheDir` empty: memory only. Nullptr (and no mesh) when the geometry has nothing walkable.
    static std::shared_ptr<const NavMeshData> Load(std::string_view levelKey, const NavGeometry& g,
                                                   const NavBuildSettings& s = {},
                                                   const std::filesystem::path& cacheDir = {});
    // The same without holding the scene up: the mesh comes from the memory cache, or is read from
    // the cache folder or built on a worker thread while the scene runs. It becomes the running
    // scene's mesh when something first needs it (a destination, a path, a sample, active()),
    // which waits for the worker if it is not done; until then agents stand where they are.
    static void LoadInBackground(std::string_view levelKey, NavGeometry g, const NavBuildSettings& s = {},
                                 const std::filesystem::path& cacheDir = {});
    // The same as Load without making it current.
    static std::shared_ptr<const NavMeshData> get(std::string_view levelKey, const NavGeometry& g,
                                                  const NavBuildSettings& s = {},
                                                  const std::filesystem::path& cacheDir = {});
    static void setActive(std::shared_ptr<const NavMeshData> data);
    static std::shared_ptr<const NavMeshData> active();
    static void Clear();

    // The nearest point of the mesh within maxDistance of `source`.
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance,
                               uint32_t areaMask = kAllAreas);
    // A path between two points near the mesh. False when either end is off the mesh; a target
    // that cannot be reached gives a partial path to the nearest reachable point.
    static bool CalculatePath(Vec3 source, Vec3 target, uint32_t areaMask, NavMeshPath& path);

    static void clearMemoryCache();
    static int buildsDone();  // meshes built since start (not taken from a cache)
};

}  // namespace eng::nav
