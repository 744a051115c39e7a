#include "content/Streets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameplayParts.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Meshes.h"
#include "platform/render/Renderer.h"

namespace game::content {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
using eng::render::Color;
using eng::render::Mesh;
using eng::render::SurfaceKind;

namespace {

constexpr float kReach = 320;         // streets run this far from the middle of the map
constexpr float kBlock = 100;         // the size of the blocks whose surfaces merge
constexpr float kPavement = 3.5f;     // width
constexpr float kKerb = 0.14f;        // the pavement's height over the road
constexpr float kRoadY = 0.03f;       // clear of the ground beneath
constexpr float kZebra = 4.f;         // a crossing's depth along the road
constexpr float kLampSpacing = 36.f;  // along a street, sides taken in turn
constexpr float kLampHeight = 6.5f;
constexpr float kLampRange = 19.f;

struct Road {
    bool alongZ;  // runs along z (at x = `at`), else along x (at z = `at`)
    float at;
    float width;
    int markings;                       // as the road surface reads "_Pattern"
    bool kept;                          // kept whatever stands on it (the traffic uses it)
    float from = -kReach, to = kReach;  // where it runs along its axis
};

// A circle the streets keep clear of: a building, the vantage tower, a wall.
struct Obstacle {
    Vec2 centre;
    float radius;
};

// A building's footprint in the streets' frame, which lamps keep out of.
struct Footprint {
    Vec2 centre;
    float yaw;  // degrees, in the streets' frame
    Vec2 half;
    bool contains(Vec2 p, float margin) const {
        const Vec3 local = eng::Quat::euler(0, -yaw, 0) * Vec3{p.x - centre.x, 0, p.y - centre.y};
        return std::fabs(local.x) < half.x + margin && std::fabs(local.z) < half.y + margin;
    }
};

// Kinds that stand on a road or fly over it, and flat covers beside it: no street avoids them.
bool passable(const std::string& type) {
    static const char* kinds[] = {"car",  "truck", "jeep",       "bus",    "coveredTruck", "bike",
                                  "tank", "drone", "helicopter", "glider", "paraglider",   "missile",
                                  "jet",  "road",  "lampPost",   "chip",   "zipline"};
    return std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
}

// The turn of the level's street frame: its first road's direction, to a quarter turn.
float frameYaw(const LevelSpec& level) {
    for (const PropSpec& p : level.props)
        if (p.type == "road") return std::fmod(std::fmod(p.yaw, 90.f) + 90.f, 90.f);
    return 0;
}

Vec2 inFrame(Vec3 p, float yaw) {
    const Vec3 q = eng::Quat::euler(0, -yaw, 0) * p;
    return {q.x, q.z};
}

// The level's own roads in its street frame (those that run square to the first one). A road's
// length runs along its local z.
std::vector<Road> levelRoads(const LevelSpec& level, float yaw) {
    std::vector<Road> out;
    for (const PropSpec& p : level.props) {
        if (p.type != "road") continue;
        const float turn = std::fmod(std::fmod(p.yaw - yaw, 180.f) + 180.f, 180.f);
        const bool alongZ = turn < 1 || turn > 179;
        if (!alongZ && std::fabs(turn - 90) > 1) continue;
        const Vec2 c = inFrame(p.pos, yaw);
        const float along = alongZ ? c.y : c.x;
        // The level's width holds the pavements (3 m a side); the carriageway is the rest.
        const float width = std::max(4.f, p.size.x - 6);
        Road r{alongZ, alongZ ? c.x : c.y, width, width >= 12 ? 2 : 1, true};
        r.from = along - p.size.z * 0.5f;
        r.to = along + p.size.z * 0.5f;
        out.push_back(r);
    }
    return out;
}

struct Span {
    float from, to;
};

// The merged geometry of one block of the city.
struct Block {
    std::map<std::string, std::shared_ptr<Mesh>> meshes;  // by surface
    Mesh& mesh(const std::string& surface) {
        auto& m = meshes[surface];
        if (!m) m = std::make_shared<Mesh>();
        return *m;
    }
};

// A quad whose corners go round it; wound to face `n`. `uv` per corner.
void quad(Mesh& m, const Vec3 (&p)[4], Vec3 n, const Vec2 (&uv)[4]) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(p[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[i]);
    }
    uint32_t a = base, b = base + 1, c = base + 2, d = base + 3;
    // Front faces: cross(b - a, c - a) points along the normal.
    if (dot(cross(p[1] - p[0], p[2] - p[0]), n) < 0) {
        std::swap(b, d);
    }
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat strip of ground along a road's axis: `along` from s0 to s1, across from c0 to c1 (world
// coordinates on the road's own axes), at height y. uv: metres across from `centre`, metres along.
void strip(Mesh& m, const Road& r, float s0, float s1, float c0, float c1, float y, float centre) {
    auto at = [&](float along, float across) {
        return r.alongZ ? Vec3{across, y, along} : Vec3{along, y, across};
    };
    const Vec3 p[4] = {at(s0, c0), at(s0, c1), at(s1, c1), at(s1, c0)};
    const Vec2 uv[4] = {{c0 - centre, s0}, {c1 - centre, s0}, {c1 - centre, s1}, {c0 - centre, s1}};
    quad(m, p, {0, 1, 0}, uv);
}

// An upright face along the road's axis at `across`, from height 0 to `h`, facing `side` (+1 or
// -1 across).
void kerbFace(Mesh& m, const Road& r, float s0, float s1, float across, float h, float side) {
    auto at = [&](float along, float y) {
        return r.alongZ ? Vec3{across, y, along} : Vec3{along, y, across};
    };
    const Vec3 n = r.alongZ ? Vec3{side, 0, 0} : Vec3{0, 0, side};
    const Vec3 p[4] = {at(s0, 0), at(s1, 0), at(s1, h), at(s0, h)};
    const Vec2 uv[4] = {{s0, 0}, {s1, 0}, {s1, h}, {s0, h}};
    quad(m, p, n, uv);
}

// An upright end of a pavement, across the road's axis at `along`, facing `side` along it.
void endFace(Mesh& m, const Road& r, float along, float c0, float c1, float h, float side) {
    auto at = [&](float across, float y) {
        return r.alongZ ? Vec3{across, y, along} : Vec3{along, y, across};
    };
    const Vec3 n = r.alongZ ? Vec3{0, 0, side} : Vec3{side, 0, 0};
    const Vec3 p[4] = {at(c0, 0), at(c1, 0), at(c1, h), at(c0, h)};
    const Vec2 uv[4] = {{c0, 0}, {c1, 0}, {c1, h}, {c0, h}};
    quad(m, p, n, uv);
}

std::vector<Obstacle> obstaclesOf(const LevelSpec* level) {
    std::vector<Obstacle> out;
    if (!level) return out;
    for (const PropSpec& p : level->props) {
        if (passable(p.type)) continue;
        float radius = 0.5f * std::hypot(p.size.x, p.size.z) + 1.5f;
        if (p.type == "tree") radius = 2.f;
        out.push_back({{p.pos.x, p.pos.z}, radius});
    }
    return out;
}

// Whether a stretch of road with its pavements touches an obstacle.
bool blocked(const Road& r, Span s, const std::vector<Obstacle>& obstacles) {
    const float half = r.width * 0.5f + kPavement;
    for (const Obstacle& o : obstacles) {
        const float along = r.alongZ ? o.centre.y : o.centre.x;
        const float across = r.alongZ ? o.centre.x : o.centre.y;
        const float da = std::max({0.f, s.from - along, along - s.to});
        const float dc = std::max(0.f, std::fabs(across - r.at) - half);
        if (da * da + dc * dc < o.radius * o.radius) return true;
    }
    return false;
}

// The stretches of a road between the roads across it, with what each end meets: a junction
// (when the crossing road is there too) or the road's end.
struct Piece {
    Span span;
    bool junctionAtStart, junctionAtEnd;
};

}  // namespace

bool drawnByStreets(const PropSpec& p, int mode) {
    return mode != 1 && (p.type == "road" || p.type == "lampPost");
}

void buildStreets(mission_scene::Scene& s, GameObject& env) {
    auto& e = s.e;
    // The avenue under the traffic (its lanes at x = -14, -18 and -22), the street past the foot of
    // the vantage tower, and a grid of side streets.
    // A level with streets of its own gets those, square to its town; one without gets the grid
    // where its scenery leaves room.
    const float yaw = s.params ? frameYaw(*s.params) : 0.f;
    std::vector<Road> roads = s.params ? levelRoads(*s.params, yaw) : std::vector<Road>{};
    if (roads.empty()) {
        roads = {{true, -18, 13, 2, !s.params}, {false, -18, 9, 1, false}};
        for (float x : {-160.f, -90.f, 55.f, 125.f}) roads.push_back({true, x, 9, 1, false});
        for (float z : {-170.f, -95.f, 60.f, 135.f}) roads.push_back({false, z, 9, 1, false});
    }
    std::vector<Obstacle> obstacles = obstaclesOf(s.params);
    for (Obstacle& o : obstacles) o.centre = inFrame({o.centre.x, 0, o.centre.y}, yaw);
    std::vector<Footprint> buildings;
    if (s.params)
        for (const PropSpec& p : s.params->props)
            if (p.type == "building" || p.type == "castle" || p.type == "controlTower" ||
                p.type == "watchtower")
                buildings.push_back({inFrame(p.pos, yaw), p.yaw - yaw, {p.size.x * 0.5f, p.size.z * 0.5f}});

    // Which stretches of each road stay: cut at every crossing road, dropping those that would run
    // through something.
    std::vector<std::vector<Span>> stretches(roads.size());
    for (size_t i = 0; i < roads.size(); ++i) {
        std::vector<float> cuts = {roads[i].from, roads[i].to};
        for (const Road& other : roads)
            if (other.alongZ != roads[i].alongZ && other.at > roads[i].from && other.at < roads[i].to)
                cuts.push_back(other.at);
        std::sort(cuts.begin(), cuts.end());
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            const Span sp{cuts[c], cuts[c + 1]};
            if (roads[i].kept || !blocked(roads[i], sp, obstacles)) stretches[i].push_back(sp);
        }
    }
    auto hasStretchAt = [&](size_t road, float along) {
        for (const Span& sp : stretches[road])
            if (along >= sp.from - 0.01f && along <= sp.to + 0.01f) return true;
        return false;
    };
    // A junction where two kept roads cross.
    struct Junction {
        float x, z, halfX, halfZ;  // centre and half sizes
    };
    std::vector<Junction> junctions;
    for (size_t i = 0; i < roads.size(); ++i)
        for (size_t j = 0; j < roads.size(); ++j) {
            if (!roads[i].alongZ || roads[j].alongZ) continue;
            if (hasStretchAt(i, roads[j].at) && hasStretchAt(j, roads[i].at))
                junctions.push_back({roads[i].at, roads[j].at, roads[i].width * 0.5f, roads[j].width * 0.5f});
        }
    auto junctionAt = [&](const Road& r, float along) -> const Junction* {
        for (const Junction& jn : junctions) {
            const float a = r.alongZ ? jn.z : jn.x, c = r.alongZ ? jn.x : jn.z;
            if (std::fabs(a - along) < 0.01f && std::fabs(c - r.at) < 0.01f) return &jn;
        }
        return nullptr;
    };

    std::map<std::pair<int, int>, Block> blocks;
    auto blockAt = [&](float x, float z) -> Block& {
        return blocks[{int(std::floor(x / kBlock)), int(std::floor(z / kBlock))}];
    };
    auto poles = std::make_shared<Mesh>();
    auto heads = std::make_shared<Mesh>();
    // Both are laid out in the streets' frame, which the level's town may turn.
    const eng::Quat turn = eng::Quat::euler(0, yaw, 0);
    auto& lamps = e.createObject("StreetLamps", &env.transform());
    lamps.transform().setRotation(turn);
    int lampCount = 0;

    for (size_t i = 0; i < roads.size(); ++i) {
        const Road& r = roads[i];
        const float half = r.width * 0.5f;
        for (const Span& sp : stretches[i]) {
            // The road stops at the junctions it meets (which draw their own square).
            const Junction* j0 = junctionAt(r, sp.from);
            const Junction* j1 = junctionAt(r, sp.to);
            const float cut0 = j0 ? (r.alongZ ? j0->halfZ : j0->halfX) : 0.f;
            const float cut1 = j1 ? (r.alongZ ? j1->halfZ : j1->halfX) : 0.f;
            const float a0 = sp.from + cut0, a1 = sp.to - cut1;
            if (a1 - a0 < 1.f) continue;
            // Split into pieces no longer than a block, so each lies in one.
            const int parts = std::max(1, int(std::ceil((a1 - a0) / kBlock)));
            for (int k = 0; k < parts; ++k) {
                float s0 = a0 + (a1 - a0) * float(k) / float(parts);
                float s1 = a0 + (a1 - a0) * float(k + 1) / float(parts);
                const float mid = (s0 + s1) * 0.5f;
                Block& b = r.alongZ ? blockAt(r.at, mid) : blockAt(mid, r.at);
                const std::string roadSurface = r.markings == 2 ? "AvenueRoad" : "StreetRoad";
                float r0 = s0, r1 = s1;
                // Zebra crossings before the junctions.
                if (k == 0 && j0) {
                    strip(b.mesh("Crossing"), r, s0, s0 + kZebra, r.at - half, r.at + half, kRoadY, r.at);
                    r0 += kZebra;
                }
                if (k == parts - 1 && j1) {
                    strip(b.mesh("Crossing"), r, s1 - kZebra, s1, r.at - half, r.at + half, kRoadY, r.at);
                    r1 -= kZebra;
                }
                strip(b.mesh(roadSurface), r, r0, r1, r.at - half, r.at + half, kRoadY, r.at);
                // Pavements on both sides, raised on kerbs.
                Mesh& pave = b.mesh("Pavement");
                for (float side : {-1.f, 1.f}) {
                    const float inner = r.at + side * half, outer = r.at + side * (half + kPavement);
                    strip(pave, r, s0, s1, std::min(inner, outer), std::max(inner, outer), kKerb, r.at);
                    kerbFace(pave, r, s0, s1, inner, kKerb, -side);
                    kerbFace(pave, r, s0, s1, outer, kKerb, side);
                    if (k == 0)
                        endFace(pave, r, s0, std::min(inner, outer), std::max(inner, outer), kKerb, -1);
                    if (k == parts - 1)
                        endFace(pave, r, s1, std::min(inner, outer), std::max(inner, outer), kKerb, 1);
                }
            }
            // Lamps along the stretch, on alternate sides at the kerb, their arms over the road.
            const float len = a1 - a0;
            const int n = std::max(1, int(len / kLampSpacing + 0.5f));
            for (int k = 0; k < n; ++k) {
                const float along = a0 + len * (float(k) + 0.5f) / float(n);
                // Sides in turn, or the other where a building stands at the kerb.
                auto footAt = [&](float side) {
                    const float across = r.at + side * (half + 0.6f);
                    return r.alongZ ? Vec3{across, kKerb, along} : Vec3{along, kKerb, across};
                };
                auto clear = [&](Vec3 p) {
                    return std::none_of(buildings.begin(), buildings.end(), [&](const Footprint& f) {
                        return f.contains({p.x, p.z}, 0.4f);
                    });
                };
                float side = (k + int(i)) % 2 ? 1.f : -1.f;
                if (!clear(footAt(side))) side = -side;
                if (!clear(footAt(side))) continue;
                const Vec3 foot = footAt(side);
                const Vec3 out = r.alongZ ? Vec3{-side, 0, 0} : Vec3{0, 0, -side};
                const eng::Quat face = eng::Quat::lookRotation(out);
                poles->append(*eng::render::meshes::cylinder(0.07f, kLampHeight, 8),
                              eng::render::Mat4::translation(foot + Vec3{0, kLampHeight * 0.5f, 0}));
                const Vec3 armMid = foot + Vec3{0, kLampHeight - 0.1f, 0} + out * 0.8f;
                poles->append(*eng::render::meshes::box({0.08f, 0.08f, 1.6f}),
                              eng::render::Mat4::trs(armMid, face, Vec3::one()));
                const Vec3 headAt = foot + Vec3{0, kLampHeight - 0.22f, 0} + out * 1.5f;
                heads->append(*eng::render::meshes::box({0.3f, 0.12f, 0.6f}),
                              eng::render::Mat4::trs(headAt, face, Vec3::one()));
                auto& lamp = e.createObject("Lamp" + std::to_string(++lampCount), &lamps.transform());
                lamp.transform().setLocalPosition(headAt - Vec3{0, 0.4f, 0});
                lamp.AddComponent<eng::render::Light>([](eng::render::Light& l) {
                    l.type = eng::render::LightType::Point;
                    l.color = Color{1.f, 0.74f, 0.42f};
                    l.intensity = 2.4f;
                    l.range = kLampRange;
                });
            }
        }
    }
    for (const Junction& jn : junctions) {
        const Road across{true, jn.x, jn.halfX * 2, 0, false};
        strip(blockAt(jn.x, jn.z).mesh("Junction"), across, jn.z - jn.halfZ, jn.z + jn.halfZ, jn.x - jn.halfX,
              jn.x + jn.halfX, kRoadY, jn.x);
    }

    // One material per surface, shared by every block.
    auto road = [](float pattern, float width) {
        auto m = eng::render::makeSurface(Color{0.27f, 0.27f, 0.28f}, SurfaceKind::Road, "Road");
        m->setFloat("_Pattern", pattern);
        m->setFloat("_Width", width);
        return m;
    };
    const std::map<std::string, eng::render::MaterialPtr> materials = {
        {"AvenueRoad", road(2, 13)},
        {"StreetRoad", road(1, 9)},
        {"Crossing", road(3, 9)},
        {"Junction", road(0, 0)},
        {"Pavement", eng::render::makeSurface(Color{0.62f, 0.61f, 0.58f}, SurfaceKind::Pavement, "Pavement")},
    };
    auto& streets = e.createObject("Streets", &env.transform());
    streets.transform().setRotation(turn);
    for (auto& [key, block] : blocks)
        for (auto& [surface, mesh] : block.meshes) {
            mesh->name = surface;
            mesh->markChanged();
            auto& go = e.createObject(surface, &streets.transform());
            auto& f = go.AddComponent<eng::render::MeshFilter>();
            f.mesh = mesh;
            auto& rend = go.AddComponent<eng::render::MeshRenderer>();
            rend.setSharedMaterial(materials.at(surface));
            rend.castShadows = false;  // flat on the ground, and drawn with it
            rend.sharedMaterial()->setRenderQueue(eng::render::kGroundQueue - 1);
        }
    poles->name = "LampPosts";
    heads->name = "LampHeads";
    eng::render::addMesh(e.createObject("LampPosts", &lamps.transform()), poles, Color{0.22f, 0.23f, 0.25f})
        .sharedMaterial()
        ->setSurface(SurfaceKind::Metal);
    eng::render::addMesh(e.createObject("LampHeads", &lamps.transform()), heads, Color{0.85f, 0.82f, 0.7f});
}

}  // namespace game::content
