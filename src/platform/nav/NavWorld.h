#pragma once
// Inside the navigation module: the running engine's mesh and its query object, and the Detour
// steps that both the static helpers and the agents use.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <future>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/nav/NavMesh.h"

namespace eng {
class Engine;
}

namespace eng::nav {

static_assert(std::is_same_v<dtPolyRef, PolyRef>);

class NavWorld {
  public:
    explicit NavWorld(Engine& e);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    static NavWorld& of(Engine& e);
    static NavWorld* current();  // nullptr when no engine runs

    void setMesh(std::shared_ptr<const NavMeshData> data);
    // A mesh on its way (built or read in the background): it becomes the scene's mesh when
    // something first needs one (ready()), not when it happens to be done, so that a run does not
    // depend on how fast the build was.
    void setPending(std::shared_future<std::shared_ptr<const NavMeshData>> data);
    bool hasPending() const { return pending_.valid(); }
    // The mesh now, without waiting; null while one is on its way.
    const std::shared_ptr<const NavMeshData>& mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return mesh_ ? query_ : nullptr; }
    // Waits for a mesh on its way and makes it the scene's; then as mesh().
    const std::shared_ptr<const NavMeshData>& ready();

  private:
    std::shared_ptr<const NavMeshData> mesh_;
    std::shared_future<std::shared_ptr<const NavMeshData>> pending_;
    dtNavMeshQuery* query_ = nullptr;
};

constexpr int kMaxPathPolys = 256;

dtQueryFilter filterFor(uint32_t areaMask);
// The nearest polygon and point of the mesh within `extents` of p.
bool nearestPoly(const dtNavMeshQuery& q, Vec3 p, Vec3 extents, const dtQueryFilter& f, dtPolyRef& ref,
                 Vec3& pt);
// Polygons from start to the target's polygon (or toward it, when it cannot be reached); `end`
// becomes the end point on the last polygon.
NavMeshPathStatus findCorridor(const dtNavMeshQuery& q, dtPolyRef startRef, Vec3 start, dtPolyRef endRef,
                               Vec3 target, const dtQueryFilter& f, std::vector<dtPolyRef>& polys, Vec3& end);
// The corners of the straightest path through a corridor, start and end included.
void cornersOf(const dtNavMeshQuery& q, Vec3 start, Vec3 end, const std::vector<dtPolyRef>& polys,
               std::vector<Vec3>& corners);
float polylineLength(const std::vector<Vec3>& pts);

}  // namespace eng::nav
