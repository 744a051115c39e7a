// Physics costs against baselines measured in the same run:
// - 500 rays through a level of 500 boxes by the engine's cast, against Bullet's own rayTest on
//   the same Bullet world. Where the two answer differently, an exact ray-box test in double
//   precision decides: Bullet's ray test against convex shapes is an iterative convex cast, which
//   reports some hits a few centimetres early and, at grazing angles, hits on boxes the ray passes
//   outside of. The engine's answers must all be exact ("engine_wrong" 0); "bullet_wrong" counts
//   the rays on which Bullet's are not;
// - a ray after some unrelated collider moved, at 100, 500 and 2,000 colliders: what bringing the
//   world to its transforms costs should not grow with colliders that did not move. The same ray
//   with nothing moved is its baseline at each size: the ray alone costs more in a denser level;
// - a fixed step with 20 bodies falling onto the boxes.

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Ratios.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/World.h"

namespace {

using namespace eng;
using namespace eng::physics;

constexpr int kRays = 500;
constexpr float kRayLength = 300;

// The component types this program builds with, registered while it starts.
const bool kRegistered = (registerPhysicsTypes(), true);

struct Ray {
    Vec3 origin, dir;
};

// The exact answer: the nearest entry into any box, in double precision, from each box's own
// pose and size. A ray that starts inside a box does not hit it.
struct ExactBox {
    Vec3 centre;
    Quat rotation;
    Vec3 half;
};
float exactRay(const std::vector<ExactBox>& boxes, const Ray& r) {
    double best = -1;
    for (const ExactBox& b : boxes) {
        const Quat inv = b.rotation.inverse();
        const Vec3 o = inv * (r.origin - b.centre), d = inv * r.dir;
        const double oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z}, hh[3] = {b.half.x, b.half.y, b.half.z};
        double t0 = -1e300, t1 = 1e300;
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(dd[k]) < 1e-15) {
                if (oo[k] < -hh[k] || oo[k] > hh[k]) t0 = 1e300;
                continue;
            }
            double a = (-hh[k] - oo[k]) / dd[k], c = (hh[k] - oo[k]) / dd[k];
            if (a > c) std::swap(a, c);
            t0 = std::max(t0, a);
            t1 = std::min(t1, c);
        }
        if (t0 <= t1 && t0 >= 0 && t0 <= kRayLength && (best < 0 || t0 < best)) best = t0;
    }
    return static_cast<float>(best);
}

// A level-sized scene: boxes of 0.5 to 4 units in a 200 x 20 x 200 area, and the rays a sniper's
// bullets would cast through it.
struct Scene {
    explicit Scene(int boxes = 500) {
        e.makeCurrent();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> xz(-100, 100), y(0, 20), size(0.5f, 4);
        for (int i = 0; i < boxes; ++i) {
            auto& go = e.createObject("box");
            go.transform().setPosition({xz(rng), y(rng), xz(rng)});
            go.transform().setEulerAngles({0, xz(rng) * 1.8f, 0});
            go.AddComponent<BoxCollider>().size = {size(rng), size(rng), size(rng)};
        }
        // A level in play has stepped: Bullet keeps what has not moved for a while apart from what
        // moves, so a moved collider is not re-sorted among all the still ones.
        for (int i = 0; i < 3; ++i) World::of(e).step(0.02f);
        for (BoxCollider* b : e.findObjectsOfType<BoxCollider>())
            exact.push_back({b->transform().position(), b->transform().rotation(), b->size * 0.5f});
        std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f), pitch(-0.2f, 0.2f);
        for (int i = 0; i < kRays; ++i) {
            float a = angle(rng), p = pitch(rng);
            rays.push_back({{xz(rng), 10, xz(rng)},
                            Vec3{std::cos(a) * std::cos(p), std::sin(p), std::sin(a) * std::cos(p)}});
        }
    }
    Engine e;
    std::vector<Ray> rays;
    std::vector<ExactBox> exact;
};

// Bullet's answer for one ray: the distance to the nearest hit, or a negative value.
float bulletRay(btCollisionWorld& w, const Ray& r) {
    const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
    const Vec3 end = r.origin + r.dir * kRayLength;
    const btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    w.rayTest(from, to, cb);
    return cb.hasHit() ? cb.m_closestHitFraction * kRayLength : -1.f;
}

float engineRay(const Ray& r) {
    auto hit = Physics::Raycast(r.origin, r.dir, kRayLength);
    return hit ? hit->distance : -1.f;
}

// Two answers differ when one hits and the other not, or they hit more than a millimetre apart.
bool differ(float a, float b) {
    return (a < 0) != (b < 0) || std::fabs(a - b) > 1e-3f;
}

// The rays on which the engine and Bullet answer differently, and which of them is wrong there.
void compare(benchmark::State& state, Scene& s) {
    btCollisionWorld& w = *World::of(s.e).bulletWorld();
    int disagree = 0, engineWrong = 0, bulletWrong = 0;
    for (const Ray& r : s.rays) {
        const float a = engineRay(r), b = bulletRay(w, r), exact = exactRay(s.exact, r);
        disagree += differ(a, b);
        engineWrong += differ(a, exact);
        bulletWrong += differ(b, exact);
    }
    state.counters["disagree"] = disagree;
    state.counters["engine_wrong"] = engineWrong;
    state.counters["bullet_wrong"] = bulletWrong;
    if (engineWrong > 0) state.SkipWithError("the engine's ray cast missed the exact answer");
}

void BM_EngineRaycast500(benchmark::State& state) {
    Scene s;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : s.rays) hits += engineRay(r) >= 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["n"] = kRays;
    state.counters["hits"] = hits;
    compare(state, s);
}
BENCHMARK(BM_EngineRaycast500)->Unit(benchmark::kMicrosecond);

// Baseline: Bullet's closest-hit rayTest over the same world.
void BM_BulletRayTest500(benchmark::State& state) {
    Scene s;
    btCollisionWorld& w = *World::of(s.e).bulletWorld();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : s.rays) hits += bulletRay(w, r) >= 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["n"] = kRays;
    state.counters["hits"] = hits;
}
BENCHMARK(BM_BulletRayTest500)->Unit(benchmark::kMicrosecond);

// One ray after one collider far from it moved, at a number of colliders.
void BM_RayAfterUnrelatedMove(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    auto& mover = s.e.createObject("mover");
    mover.transform().setPosition({0, -50, 0});
    mover.AddComponent<BoxCollider>();
    const Ray& r = s.rays[0];
    float x = 0;
    for (auto _ : state) {
        x = x > 10 ? 0 : x + 0.1f;
        mover.transform().setPosition({x, -50, 0});
        benchmark::DoNotOptimize(engineRay(r));
    }
}
BENCHMARK(BM_RayAfterUnrelatedMove)->Arg(100)->Arg(500)->Arg(2000);

// Baseline: the same ray with nothing moved.
void BM_RayNothingMoved(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    auto& still = s.e.createObject("still");
    still.transform().setPosition({0, -50, 0});
    still.AddComponent<BoxCollider>();
    const Ray& r = s.rays[0];
    for (auto _ : state) benchmark::DoNotOptimize(engineRay(r));
}
BENCHMARK(BM_RayNothingMoved)->Arg(100)->Arg(500)->Arg(2000);

// One fixed step of the 500-box scene with 20 bodies falling onto it.
void BM_FixedStep(benchmark::State& state) {
    Scene s;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> xz(-100, 100);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 20; ++i) {
        auto& go = s.e.createObject("crate");
        go.AddComponent<SphereCollider>();
        go.AddComponent<Rigidbody>();
        bodies.push_back(&go);
    }
    int n = 0;
    for (auto _ : state) {
        if (n++ % 100 == 0) {
            state.PauseTiming();
            for (GameObject* go : bodies) go->transform().setPosition({xz(rng), 30, xz(rng)});
            state.ResumeTiming();
        }
        World::of(s.e).step(0.02f);
    }
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Ratio> ratios{{"BM_EngineRaycast500", "BM_BulletRayTest500", "<= 1"}};
    for (const char* n : {"/100", "/500", "/2000"})
        ratios.push_back(
            {std::string("BM_RayAfterUnrelatedMove") + n, std::string("BM_RayNothingMoved") + n, ""});
    return bench::runWithRatios(
        argc, argv, std::move(ratios),
        {{"BM_RayAfterUnrelatedMove", {100, 500, 2000}}, {"BM_RayNothingMoved", {100, 500, 2000}}});
}
