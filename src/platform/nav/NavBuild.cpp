// Building a tiled navigation mesh from triangles with Recast, and storing it.
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/nav/NavMesh.h"

namespace eng::nav {

namespace {

// Running byte hash: each byte is xored in, then multiplied. The state carries over between calls,
// so the order of feeding counts. Changing a constant changes the keys, and stored mesh files no
// longer match.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        // Hashes the value's raw bytes, so T must have no padding, whose content is not fixed.
        bytes(&v, sizeof v);
    }
};

// Recast's objects, freed on every path out of a tile build.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Steps a tile never reached leave their pointers null, which Recast's free functions accept.
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Smallest power of two not below v, for v up to 2^31: 20 gives 32, and both 0 and 1 give 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Position of the highest set bit, that is log2 rounded down: 32 gives 5, and 0 gives 0.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

constexpr uint32_t kFileMagic = 0x5641'4e53;  // "SNAV"
// load() turns down any other version. save() writes the settings as raw bytes, so raise this
// whenever their layout or the order of the written fields changes.
constexpr uint32_t kFileVersion = 1;

}  // namespace

// ---------------------------------------------------------------- geometry

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c, uint8_t area) {
    // Taken before the insert, so that it is the index of `a`. Triangles share no vertices here:
    // each brings its own three.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

// The corners go round the rim in order; the quad is split along the diagonal from a to c.
void NavGeometry::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, uint8_t area) {
    addTriangle(a, b, c, area);
    addTriangle(a, c, d, area);
}

// `c` is the centre and `size` the full edge lengths. Bits 0, 1 and 2 of a corner's index choose
// the + side in x, y and z, so p[6] (binary 110) lies at -x, +y, +z. Only the top takes the given
// area; the other faces are there as obstacles.
void NavGeometry::addBox(Vec3 c, Vec3 size, uint8_t area) {
    Vec3 h = size * 0.5f;
    Vec3 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
    addQuad(p[2], p[3], p[7], p[6], area);          // top
    addQuad(p[0], p[1], p[5], p[4], kNotWalkable);  // bottom
    addQuad(p[0], p[1], p[3], p[2], kNotWalkable);  // sides
    addQuad(p[4], p[5], p[7], p[6], kNotWalkable);
    addQuad(p[0], p[4], p[6], p[2], kNotWalkable);
    addQuad(p[1], p[5], p[7], p[3], kNotWalkable);
}

// Covers the raw arrays in order, so the same triangles added in another sequence give a different
// key and lead to a new build.
uint64_t NavGeometry::hash() const {
    Fnv f;
    f.bytes(vertices.data(), vertices.size() * sizeof(Vec3));
    f.bytes(indices.data(), indices.size() * sizeof(uint32_t));
    f.bytes(areas.data(), areas.size());
    return f.h;
}

uint64_t NavBuildSettings::hash() const {
    Fnv f;
    // Fed field by field, so padding in the struct cannot disturb the key. A new setting that
    // affects the mesh has to be added here, or changing it would still find the old mesh.
    for (float v :
         {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, regionMinSize,
          regionMergeSize, edgeMaxLen, edgeMaxError, detailSampleDist, detailSampleMaxError})
        f.value(v);
    f.value(tileSize);
    return f.h;
}

// ---------------------------------------------------------------- mesh data

NavMeshData::~NavMeshData() {
    dtFreeNavMesh(mesh_);
}

Vec3 NavMeshData::queryExtents() const {
    // Half sizes of the box searched around a point: with radius 0.5 and cell size 0.2, max(1.0,
    // 0.8) gives 1.0 sideways, and the agent's height up and down.
    float h = std::max(settings_.agentRadius * 2.f, settings_.cellSize * 4.f);
    return {h, settings_.agentHeight, h};
}

// Makes the Detour mesh from the stored tile blobs (the mesh takes copies it frees itself).
bool NavMeshData::addTiles() {
    // The origin, tile width and limits must already be set, by build() or by load(), as must the
    // tile blobs.
    dtNavMeshParams p{};
    std::memcpy(p.orig, orig_, sizeof orig_);
    p.tileWidth = p.tileHeight = tileWidth_;
    p.maxTiles = maxTiles_;
    p.maxPolys = maxPolys_;
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&p))) return false;
    for (auto& t : tiles_) {
        // DT_TILE_FREE_DATA hands the buffer to the mesh, so it gets a copy from Detour's
        // allocator while tiles_ keeps the bytes for save(). When addTile fails the mesh has not
        // taken the buffer, and it is freed here.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.size()), DT_ALLOC_PERM));
        std::memcpy(copy, t.data(), t.size());
        if (dtStatusFailed(mesh_->addTile(copy, static_cast<int>(t.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            return false;
        }
    }
    polys_ = 0;
    // Through a const pointer the call picks Detour's public getTile; the non-const overload is
    // private. Unused slots have no header and are passed over.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) polys_ += t->header->polyCount;
    return true;
}

// Cuts the geometry's bounds into square tiles on the x/z plane and runs the whole Recast chain on
// each. A tile with no triangles, contours or polygons is left out, while a failing step gives up
// the entire build with null.
std::shared_ptr<const NavMeshData> NavMeshData::build(const NavGeometry& g, const NavBuildSettings& s) {
    const int nv = static_cast<int>(g.vertices.size());
    const int nt = static_cast<int>(g.triangleCount());
    if (nt == 0 || g.indices.size() != g.areas.size() * 3) return nullptr;
    const float* verts = &g.vertices[0].x;
    static_assert(sizeof(Vec3) == 3 * sizeof(float));

    float bmin[3], bmax[3];
    rcCalcBounds(verts, nv, bmin, bmax);

    rcConfig base{};
    base.cs = s.cellSize;
    base.ch = s.cellHeight;
    base.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells, and the rounding goes against the agent: height and radius up, climb
    // down. With cells 0.25 high, a height of 1.8 (7.2 cells) becomes 8 and a climb of 0.4 (1.6
    // cells) becomes 1.
    base.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    base.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    base.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    base.maxEdgeLen = static_cast<int>(s.edgeMaxLen / s.cellSize);
    base.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's side in cells and Recast wants its area: a side of 8 becomes 64
    // cells.
    base.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    base.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    base.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    base.tileSize = s.tileSize;
    // Each tile is voxelised with a rim around it, so that erosion and regions at its edge take
    // account of the geometry next door. With radius 3 and tile size 64, the border is 6 and the
    // grid 76 cells wide.
    base.borderSize = base.walkableRadius + 3;
    base.width = base.height = base.tileSize + base.borderSize * 2;
    // A distance of 0 makes Recast add no height samples; larger settings are scaled from cells to
    // world units.
    base.detailSampleDist = s.detailSampleDist < 0.9f ? 0 : s.cellSize * s.detailSampleDist;
    base.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
    // Rounded up, so that a part tile at the far edge still counts: 130 cells with tiles of 64
    // give (130 + 63) / 64 = 3.
    const int tw = (gw + s.tileSize - 1) / s.tileSize, th = (gh + s.tileSize - 1) / s.tileSize;
    const float tcs = static_cast<float>(s.tileSize) * s.cellSize;

    // Triangle areas: the scene's kind where the slope is walkable, blocking elsewhere (either
    // winding counts, so that the scene need not care about it).
    const float cosSlope = std::cos(s.agentMaxSlope * kDeg2Rad);
    std::vector<unsigned char> areas(static_cast<size_t>(nt));
    std::vector<float> triMin(static_cast<size_t>(nt) * 2), triMax(static_cast<size_t>(nt) * 2);
    for (int i = 0; i < nt; ++i) {
        const Vec3& a = g.vertices[g.indices[i * 3]];
        const Vec3& b = g.vertices[g.indices[i * 3 + 1]];
        const Vec3& c = g.vertices[g.indices[i * 3 + 2]];
        Vec3 n = cross(b - a, c - a).normalized();
        uint8_t area = g.areas[static_cast<size_t>(i)];
        // The normal's y is the cosine of the slope. With a limit of 45 degrees (about 0.707), a
        // slope of 30 degrees has 0.866 and stays walkable, while one of 60 has 0.5 and blocks.
        areas[static_cast<size_t>(i)] =
            (area != kNotWalkable && std::fabs(n.y) >= cosSlope) ? area : RC_NULL_AREA;
        // Bounds on x and z, stored as pairs at i * 2 and i * 2 + 1, let the tile loop pick its
        // triangles without reading vertices again.
        triMin[i * 2] = std::min({a.x, b.x, c.x});
        triMin[i * 2 + 1] = std::min({a.z, b.z, c.z});
        triMax[i * 2] = std::max({a.x, b.x, c.x});
        triMax[i * 2 + 1] = std::max({a.z, b.z, c.z});
    }

    auto data = std::shared_ptr<NavMeshData>(new NavMeshData());
    data->settings_ = s;
    // Must stay the same formula as keyOf() in NavMesh.cpp: save() writes this key and load()
    // compares it with that one.
    data->key_ = g.hash() ^ (s.hash() * 31);
    std::memcpy(data->orig_, bmin, sizeof bmin);
    data->tileWidth_ = tcs;
    // Tile and polygon indices share 22 bits, which leaves a 32-bit polygon reference the 10 salt
    // bits Detour asks for. A 5 by 4 grid has 20 tiles, rounded to 32, so 5 bits go to tiles and
    // 17 to polygons (131072 per tile). At the cap of 14 tile bits, 8 remain, or 256 polygons per
    // tile.
    unsigned tileBits = std::min(ilog2(nextPow2(static_cast<unsigned>(tw * th))), 14u);
    data->maxTiles_ = 1 << tileBits;
    data->maxPolys_ = 1 << (22 - tileBits);

    rcContext ctx(false);
    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            rcConfig cfg = base;
            // The tile's square is widened by the border on x and z; vertically each tile spans
            // the full bounds.
            cfg.bmin[0] =
                bmin[0] + static_cast<float>(tx) * tcs - static_cast<float>(cfg.borderSize) * cfg.cs;
            cfg.bmin[1] = bmin[1];
            cfg.bmin[2] =
                bmin[2] + static_cast<float>(ty) * tcs - static_cast<float>(cfg.borderSize) * cfg.cs;
            cfg.bmax[0] =
                bmin[0] + static_cast<float>(tx + 1) * tcs + static_cast<float>(cfg.borderSize) * cfg.cs;
            cfg.bmax[1] = bmax[1];
            cfg.bmax[2] =
                bmin[2] + static_cast<float>(ty + 1) * tcs + static_cast<float>(cfg.borderSize) * cfg.cs;

            tris.clear();
            triAreas.clear();
            for (int i = 0; i < nt; ++i) {
                // Only triangles whose bounds miss the widened square are dropped, so one lying
                // across a seam goes to each tile it touches.
                if (triMax[i * 2] < cfg.bmin[0] || triMin[i * 2] > cfg.bmax[0] ||
                    triMax[i * 2 + 1] < cfg.bmin[2] || triMin[i * 2 + 1] > cfg.bmax[2])
                    continue;
                for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(g.indices[i * 3 + k]));
                triAreas.push_back(areas[static_cast<size_t>(i)]);
            }
            if (triAreas.empty()) continue;

            TileScratch t;
            t.solid = rcAllocHeightfield();
            if (!rcCreateHeightfield(&ctx, *t.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                     cfg.ch))
                return nullptr;
            if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), triAreas.data(),
                                      static_cast<int>(triAreas.size()), *t.solid, cfg.walkableClimb))
                return nullptr;
            // This pass makes low steps within the climb walkable again, so it comes before the
            // two that take walkability away; run after them, it could reopen ledges they had
            // closed.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *t.solid);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.solid);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *t.solid);
            t.chf = rcAllocCompactHeightfield();
            if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.solid, *t.chf))
                return nullptr;
            // Pulls the walkable area back from walls and edges by the agent's radius, so that
            // paths can treat the agent as a point.
            if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *t.chf)) return nullptr;
            // The region builder grows its regions from this distance field, so it has to exist
            // first.
            if (!rcBuildDistanceField(&ctx, *t.chf)) return nullptr;
            if (!rcBuildRegions(&ctx, *t.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
                return nullptr;
            t.cset = rcAllocContourSet();
            if (!rcBuildContours(&ctx, *t.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *t.cset))
                return nullptr;
            if (t.cset->nconts == 0) continue;
            t.pmesh = rcAllocPolyMesh();
            if (!rcBuildPolyMesh(&ctx, *t.cset, cfg.maxVertsPerPoly, *t.pmesh)) return nullptr;
            t.dmesh = rcAllocPolyMeshDetail();
            if (!rcBuildPolyMeshDetail(&ctx, *t.pmesh, *t.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                       *t.dmesh))
                return nullptr;
            // Detour refuses to make a tile without polygons, which would otherwise fail the whole
            // build below.
            if (t.pmesh->npolys == 0) continue;
            // A polygon's flag is its area's bit, so that an area mask is Detour's include flags.
            for (int i = 0; i < t.pmesh->npolys; ++i)
                t.pmesh->flags[i] = t.pmesh->areas[i] == RC_NULL_AREA
                                        ? 0
                                        : static_cast<unsigned short>(1u << (t.pmesh->areas[i] & 15));

            dtNavMeshCreateParams params{};
            params.verts = t.pmesh->verts;
            params.vertCount = t.pmesh->nverts;
            params.polys = t.pmesh->polys;
            params.polyAreas = t.pmesh->areas;
            params.polyFlags = t.pmesh->flags;
            params.polyCount = t.pmesh->npolys;
            params.nvp = t.pmesh->nvp;
            params.detailMeshes = t.dmesh->meshes;
            params.detailVerts = t.dmesh->verts;
            params.detailVertsCount = t.dmesh->nverts;
            params.detailTris = t.dmesh->tris;
            params.detailTriCount = t.dmesh->ntris;
            // These three are in world units, unlike the cell counts in cfg.
            params.walkableHeight = s.agentHeight;
            params.walkableRadius = s.agentRadius;
            params.walkableClimb = s.agentMaxClimb;
            params.tileX = tx;
            params.tileY = ty;
            params.tileLayer = 0;
            // The polygon mesh's bounds leave out the border that cfg's include, so neighbouring
            // tiles meet at their seam and can be linked.
            rcVcopy(params.bmin, t.pmesh->bmin);
            rcVcopy(params.bmax, t.pmesh->bmax);
            params.cs = cfg.cs;
            params.ch = cfg.ch;
            params.buildBvTree = true;
            unsigned char* out = nullptr;
            int outSize = 0;
            if (!dtCreateNavMeshData(&params, &out, &outSize)) return nullptr;
            // Copied into a vector, since the buffer comes from Detour's allocator and must go
            // back through dtFree.
            data->tiles_.emplace_back(out, out + outSize);
            dtFree(out);
        }
    }
    if (data->tiles_.empty() || !data->addTiles()) return nullptr;
    return data;
}

// ---------------------------------------------------------------- files

bool NavMeshData::save(const std::filesystem::path& file) const {
    std::error_code ec;
    // An error here is not checked by itself; without the directory, opening the file below fails.
    std::filesystem::create_directories(file.parent_path(), ec);
    auto tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        // Writes the bytes as they lie in memory, so a file suits only builds with the same type
        // layout and byte order. The sequence of puts must match the gets in load().
        auto put = [&](const auto& v) { out.write(reinterpret_cast<const char*>(&v), sizeof v); };
        put(kFileMagic);
        put(kFileVersion);
        put(key_);
        put(settings_);
        put(orig_);
        put(tileWidth_);
        put(maxTiles_);
        put(maxPolys_);
        put(static_cast<uint32_t>(tiles_.size()));
        for (auto& t : tiles_) {
            put(static_cast<uint32_t>(t.size()));
            out.write(reinterpret_cast<const char*>(t.data()), static_cast<std::streamsize>(t.size()));
        }
        if (!out) return false;
    }
    // Written whole, then renamed: a reader never sees half a file.
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

// Gives null for a file that is absent, cut short, of another version or made for another key; the
// caller then builds anew.
std::shared_ptr<const NavMeshData> NavMeshData::load(const std::filesystem::path& file, uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    auto get = [&](auto& v) { return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v)); };
    uint32_t magic = 0, version = 0, count = 0;
    uint64_t fileKey = 0;
    if (!get(magic) || !get(version) || !get(fileKey) || magic != kFileMagic || version != kFileVersion ||
        fileKey != key)
        return nullptr;
    auto data = std::shared_ptr<NavMeshData>(new NavMeshData());
    data->key_ = fileKey;
    if (!get(data->settings_) || !get(data->orig_) || !get(data->tileWidth_) || !get(data->maxTiles_) ||
        !get(data->maxPolys_) || !get(count) || count > static_cast<uint32_t>(data->maxTiles_))
        return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        // Limits a tile to 64 MiB, so that a damaged size field cannot ask for a huge buffer.
        if (!get(size) || size > (64u << 20)) return nullptr;
        std::vector<unsigned char> t(size);
        if (!in.read(reinterpret_cast<char*>(t.data()), size)) return nullptr;
        data->tiles_.push_back(std::move(t));
    }
    // Only the tile blobs are stored; the mesh and its links between tiles are made again from
    // them.
    if (data->tiles_.empty() || !data->addTiles()) return nullptr;
    return data;
}

}  // namespace eng::nav
