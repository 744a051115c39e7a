/*
 * Finds the mesh for a level and answers position and path queries on it. A mesh is looked up by
 * level name and content key in a map shared by the process, then in the cache file, and is built
 * last. NavWorld holds the engine's current mesh and the Detour query bound to it; a background
 * load is parked there as a future, and ready() must run before the query is used, since it
 * installs that result. A path query snaps both ends to polygons, finds a corridor between them
 * and pulls it straight into corners.
 */
#include "platform/nav/NavMesh.h"

#include <fmt/format.h>
#include <recastnavigation/DetourNode.h>

#include <atomic>
#include <cctype>
#include <future>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"

namespace eng::nav {

namespace {

// Relies on x, y and z being consecutive floats. The pointer lives no longer than `v`, so a
// temporary is good only within the calling expression.
const float* f3(const Vec3& v) {
    return &v.x;
}

using MeshFuture = std::shared_future<std::shared_ptr<const NavMeshData>>;

struct CacheEntry {
    uint64_t key;
    MeshFuture data;  // ready, or on its way from a background build
};
// Built meshes are immutable, so every engine of the process shares them. Touched by the main
// thread only; background builds only fill their futures.
std::map<std::string, CacheEntry, std::less<>>& memoryCache() {
    static std::map<std::string, CacheEntry, std::less<>> c;
    return c;
}
// Atomic because background builds raise it from their own threads.
std::atomic<int> g_builds{0};

// Two names can give one file: "a b" and "a_b" both become "a_b.navmesh". The content key checked
// on loading keeps a mesh from being taken for another geometry's.
std::string fileNameFor(std::string_view key) {
    std::string out;
    for (char c : key) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out + ".navmesh";
}

// Must match the key that NavMeshData::build() stores, or saved files would never be accepted.
uint64_t keyOf(const NavGeometry& g, const NavBuildSettings& s) {
    return g.hash() ^ (s.hash() * 31);
}

// The mesh from the cache file when it holds one for this geometry and these settings, else built
// (and stored there). Safe on any thread.
std::shared_ptr<const NavMeshData> readOrBuild(const std::string& levelKey, uint64_t key,
                                               const NavGeometry& g, const NavBuildSettings& s,
                                               const std::filesystem::path& file) {
    std::shared_ptr<const NavMeshData> data;
    if (!file.empty()) data = NavMeshData::load(file, key);
    if (data) return data;
    data = NavMeshData::build(g, s);
    if (!data) {
        Log::warning(fmt::format("Navigation: level '{}' has no walkable surface", levelKey));
        return nullptr;
    }
    // Counts real builds only; a mesh read from its file has returned above. Failing to store it
    // costs just a warning, as the mesh itself is usable.
    ++g_builds;
    if (!file.empty() && !data->save(file))
        Log::warning(
            fmt::format("Navigation: could not store the mesh of '{}' in {}", levelKey, file.string()));
    return data;
}

std::filesystem::path cacheFile(const std::filesystem::path& dir, std::string_view levelKey) {
    return dir.empty() ? std::filesystem::path() : dir / fileNameFor(levelKey);
}

}  // namespace

// ---------------------------------------------------------------- the engine's mesh

NavWorld::NavWorld(Engine& e) {
    query_ = dtAllocNavMeshQuery();
    // A scene's mesh goes with the scene; the next scene loads its own.
    e.sceneUnloadHooks().add([this] { setMesh(nullptr); });
}

NavWorld::~NavWorld() {
    dtFreeNavMeshQuery(query_);
}

NavWorld& NavWorld::of(Engine& e) {
    return e.service<NavWorld>();
}

NavWorld* NavWorld::current() {
    Engine* e = Engine::currentOrNull();
    return e ? &of(*e) : nullptr;
}

void NavWorld::setPending(std::shared_future<std::shared_ptr<const NavMeshData>> data) {
    // Comes first because setMesh() also clears pending_, and would wipe the new future if called
    // after the assignment.
    setMesh(nullptr);
    pending_ = std::move(data);
}

const std::shared_ptr<const NavMeshData>& NavWorld::ready() {
    if (pending_.valid()) {
        // Waits here if the background build is still running. The pointer is copied out, so it
        // outlives the reset of pending_ on the next line.
        auto data = pending_.get();
        pending_ = {};
        setMesh(std::move(data));
    }
    return mesh_;
}

void NavWorld::setMesh(std::shared_ptr<const NavMeshData> data) {
    // A mesh set directly replaces a background load that has not been picked up yet.
    pending_ = {};
    mesh_ = std::move(data);
    // Binds the query to the raw mesh, which mesh_ keeps alive. The pool of 4096 nodes bounds how
    // far one search can spread.
    if (mesh_ && dtStatusFailed(query_->init(mesh_->mesh(), 4096))) {
        Log::error("Navigation: the mesh query could not be set up");
        mesh_.reset();
    }
}

// ---------------------------------------------------------------- Detour steps

dtQueryFilter filterFor(uint32_t areaMask) {
    dtQueryFilter f;
    // Detour's polygon flags have 16 bits, and the build gives each walkable polygon the bit of
    // its area. A mask of 0b101 thus admits areas 0 and 2; higher mask bits are dropped.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    f.setExcludeFlags(0);
    return f;
}

bool nearestPoly(const dtNavMeshQuery& q, Vec3 p, Vec3 extents, const dtQueryFilter& f, dtPolyRef& ref,
                 Vec3& pt) {
    ref = 0;
    float out[3];
    // Detour reports success even when the box holds no polygon and leaves the reference 0, hence
    // the second test.
    if (dtStatusFailed(q.findNearestPoly(f3(p), f3(extents), &f, &ref, out)) || !ref) return false;
    pt = {out[0], out[1], out[2]};
    return true;
}

// Fills `polys` with the polygons to cross and `end` with the point really reached: the target for
// a complete path, else the closest reachable point found. On PathInvalid `polys` is empty and
// `end` is left untouched.
NavMeshPathStatus findCorridor(const dtNavMeshQuery& q, dtPolyRef startRef, Vec3 start, dtPolyRef endRef,
                               Vec3 target, const dtQueryFilter& f, std::vector<dtPolyRef>& polys,
                               Vec3& end) {
    polys.resize(kMaxPathPolys);
    int n = 0;
    dtStatus st = q.findPath(startRef, endRef, f3(start), f3(target), &f, polys.data(), &n, kMaxPathPolys);
    polys.resize(static_cast<size_t>(std::max(n, 0)));
    if (dtStatusFailed(st) || n == 0) {
        polys.clear();
        return NavMeshPathStatus::PathInvalid;
    }
    // findPath also succeeds when it gets only part of the way, so the last polygon tells whether
    // the target was reached.
    if (polys.back() == endRef) {
        end = target;
        return NavMeshPathStatus::PathComplete;
    }
    // The target's polygon cannot be reached. The search went through every polygon it could
    // reach (up to the node pool's size); end at the point of those nearest the target.
    PolyRef best = polys.back();
    float c[3];
    q.closestPointOnPoly(best, f3(target), c, nullptr);
    Vec3 bestPt{c[0], c[1], c[2]};
    float bestDist = distance(bestPt, target);
    // The pool still holds the nodes of the search above. This scan has to finish before another
    // findPath, which clears them.
    if (const dtNodePool* pool = q.getNodePool()) {
        // Node indices start at 1; 0 stands for no node.
        for (int i = 1; i <= pool->getNodeCount(); ++i) {
            const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i));
            if (!node || !node->id || dtStatusFailed(q.closestPointOnPoly(node->id, f3(target), c, nullptr)))
                continue;
            Vec3 p{c[0], c[1], c[2]};
            if (float d = distance(p, target); d < bestDist) {
                best = node->id;
                bestPt = p;
                bestDist = d;
            }
        }
    }
    // A closer polygon than the corridor's last one was found, so a second search makes a corridor
    // that ends there.
    if (best != polys.back()) {
        polys.resize(kMaxPathPolys);
        n = 0;
        st = q.findPath(startRef, best, f3(start), f3(bestPt), &f, polys.data(), &n, kMaxPathPolys);
        polys.resize(static_cast<size_t>(std::max(n, 0)));
        if (dtStatusFailed(st) || n == 0) {
            polys.clear();
            return NavMeshPathStatus::PathInvalid;
        }
    }
    end = bestPt;
    return NavMeshPathStatus::PathPartial;
}

// Pulls the corridor tight: the corners are the start, the turning points and the end. An empty
// corridor gives none, and at most kMaxPathPolys points are kept.
void cornersOf(const dtNavMeshQuery& q, Vec3 start, Vec3 end, const std::vector<dtPolyRef>& polys,
               std::vector<Vec3>& corners) {
    corners.clear();
    if (polys.empty()) return;
    float pts[kMaxPathPolys * 3];
    int n = 0;
    q.findStraightPath(f3(start), f3(end), polys.data(), static_cast<int>(polys.size()), pts, nullptr,
                       nullptr, &n, kMaxPathPolys);
    for (int i = 0; i < n; ++i) corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
}

// Fewer than two points give 0; (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
float polylineLength(const std::vector<Vec3>& pts) {
    float len = 0;
    for (size_t i = 1; i < pts.size(); ++i) len += distance(pts[i - 1], pts[i]);
    return len;
}

float NavMeshPath::length() const {
    return polylineLength(corners);
}

// ---------------------------------------------------------------- NavMesh

std::shared_ptr<const NavMeshData> NavMesh::get(std::string_view levelKey, const NavGeometry& g,
                                                const NavBuildSettings& s,
                                                const std::filesystem::path& cacheDir) {
    const uint64_t key = keyOf(g, s);
    auto& cache = memoryCache();
    // The name alone is not enough: changed geometry or settings give another key and lead to a
    // new mesh. If the entry is still being built in the background, get() waits for it.
    if (auto it = cache.find(levelKey); it != cache.end() && it->second.key == key)
        return it->second.data.get();
    const std::string name(levelKey);
    auto data = readOrBuild(name, key, g, s, cacheFile(cacheDir, levelKey));
    // A failure is not put in the cache by this route, so the next call tries again.
    if (!data) return nullptr;
    std::promise<std::shared_ptr<const NavMeshData>> done;
    // An already fulfilled promise gives the entry the same future type that a background build
    // has.
    done.set_value(data);
    cache[name] = {key, done.get_future().share()};
    return data;
}

void NavMesh::LoadInBackground(std::string_view levelKey, NavGeometry g, const NavBuildSettings& s,
                               const std::filesystem::path& cacheDir) {
    NavWorld* w = NavWorld::current();
    if (!w) return;
    // Computed before the geometry is moved into the task below.
    const uint64_t key = keyOf(g, s);
    auto& cache = memoryCache();
    if (auto it = cache.find(levelKey); it != cache.end() && it->second.key == key) {
        w->setPending(it->second.data);
        return;
    }
    std::string name(levelKey);
    // The task owns copies of all it uses, since the caller's name and settings may be gone before
    // it ends. The cache and NavWorld share its future, so a later get() joins this build instead
    // of starting another.
    MeshFuture data = std::async(std::launch::async, [name, key, g = std::move(g), s,
                                                      file = cacheFile(cacheDir, levelKey)] {
                          return readOrBuild(name, key, g, s, file);
                      }).share();
    cache[name] = {key, data};
    w->setPending(std::move(data));
}

std::shared_ptr<const NavMeshData> NavMesh::Load(std::string_view levelKey, const NavGeometry& g,
                                                 const NavBuildSettings& s,
                                                 const std::filesystem::path& cacheDir) {
    auto data = get(levelKey, g, s, cacheDir);
    // A null result is made active too, which removes the previous mesh.
    setActive(data);
    return data;
}

void NavMesh::setActive(std::shared_ptr<const NavMeshData> data) {
    if (NavWorld* w = NavWorld::current()) w->setMesh(std::move(data));
}

std::shared_ptr<const NavMeshData> NavMesh::active() {
    NavWorld* w = NavWorld::current();
    return w ? w->ready() : nullptr;
}

void NavMesh::Clear() {
    setActive(nullptr);
}

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, uint32_t areaMask) {
    hit = {};
    NavWorld* w = NavWorld::current();
    // Installs a pending mesh, waiting for it if need be, before the query is fetched.
    if (w) w->ready();
    const dtNavMeshQuery* q = w ? w->query() : nullptr;
    if (!q || maxDistance <= 0) return false;
    dtQueryFilter f = filterFor(areaMask);
    dtPolyRef ref = 0;
    Vec3 pt;
    if (!nearestPoly(*q, source, {maxDistance, maxDistance, maxDistance}, f, ref, pt)) return false;
    float d = distance(source, pt);
    // The search box reaches further at its corners than maxDistance: with 2, a point offset by
    // (2, 0, 2) is inside the box but 2.83 away, and is refused.
    if (d > maxDistance) return false;
    hit = {pt, d, true};
    return true;
}

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, uint32_t areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavWorld* w = NavWorld::current();
    if (w) w->ready();
    const dtNavMeshQuery* q = w ? w->query() : nullptr;
    if (!q) return false;
    dtQueryFilter f = filterFor(areaMask);
    Vec3 ext = w->mesh()->queryExtents();
    dtPolyRef a = 0, b = 0;
    Vec3 pa, pb, end;
    // Both ends must have a polygon within the mesh's query box. The path then runs from the
    // snapped points, so its first corner can differ from `source`.
    if (!nearestPoly(*q, source, ext, f, a, pa) || !nearestPoly(*q, target, ext, f, b, pb)) return false;
    std::vector<dtPolyRef> polys;
    path.status = findCorridor(*q, a, pa, b, pb, f, polys, end);
    if (path.status == NavMeshPathStatus::PathInvalid) return false;
    cornersOf(*q, pa, end, polys, path.corners);
    return true;
}

void NavMesh::clearMemoryCache() {
    // Dropping the last future of a running std::async task waits for that task, so this can
    // block. Meshes held elsewhere stay alive through their shared pointers.
    memoryCache().clear();
}
int NavMesh::buildsDone() {
    return g_builds.load();
}

}  // namespace eng::nav
