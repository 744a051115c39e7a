// Ray casts in a scene of 500 boxes: the physics world (broadphase tree, exact shape tests) against
// a loop over every box's bounds, the baseline a world without a broadphase would give. The world
// is measured with and without bringing colliders to their transforms before each query, and so is
// a fixed step with a few bodies falling.

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/World.h"

namespace {

using namespace eng;
using namespace eng::physics;

// The component types this program builds with, registered while it starts.
const bool kRegistered = (registerPhysicsTypes(), true);

struct Ray {
    Vec3 origin, dir;
};

// A level-sized scene: 500 boxes of 0.5 to 4 units in a 200 x 20 x 200 area, and the rays a
// sniper's bullets would cast through it.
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
        World::of(e).syncTransforms();
        for (Collider* c : e.findObjectsOfType<Collider>()) bounds.push_back(c->bounds());
        std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f), pitch(-0.2f, 0.2f);
        for (int i = 0; i < 256; ++i) {
            float a = angle(rng), p = pitch(rng);
            rays.push_back({{xz(rng), 10, xz(rng)},
                            Vec3{std::cos(a) * std::cos(p), std::sin(p), std::sin(a) * std::cos(p)}});
        }
    }
    Engine e;
    std::vector<Bounds> bounds;
    std::vector<Ray> rays;
};

void BM_WorldRaycast(benchmark::State& state) {
    Scene s;
    World::of(s.e).autoSyncTransforms = state.range(0) != 0;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = s.rays[i++ & 255];
        auto hit = Physics::Raycast(r.origin, r.dir, 300);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_WorldRaycast)->Arg(0)->Arg(1)->ArgName("autoSync");

// The worst case for the transform sync: something moved before every query, so every collider's
// pose is read again.
void BM_WorldRaycastAfterAMove(benchmark::State& state) {
    Scene s;
    Transform& moving = s.e.findObjectsOfType<Collider>()[0]->transform();
    size_t i = 0;
    for (auto _ : state) {
        moving.setPosition({float(i & 7), 0, 0});
        const Ray& r = s.rays[i++ & 255];
        benchmark::DoNotOptimize(Physics::Raycast(r.origin, r.dir, 300));
    }
}
BENCHMARK(BM_WorldRaycastAfterAMove);

// Baseline: the nearest entry into any box's bounds, testing all 500.
std::optional<float> nearestAabb(const std::vector<Bounds>& boxes, const Ray& r, float maxDistance) {
    std::optional<float> best;
    for (const Bounds& b : boxes) {
        float t0 = 0, t1 = maxDistance;
        const float o[3] = {r.origin.x, r.origin.y, r.origin.z};
        const float d[3] = {r.dir.x, r.dir.y, r.dir.z};
        const float lo[3] = {b.min.x, b.min.y, b.min.z};
        const float hi[3] = {b.max.x, b.max.y, b.max.z};
        bool miss = false;
        for (int k = 0; k < 3 && !miss; ++k) {
            if (std::fabs(d[k]) < 1e-12f) {
                miss = o[k] < lo[k] || o[k] > hi[k];
                continue;
            }
            float a = (lo[k] - o[k]) / d[k], c = (hi[k] - o[k]) / d[k];
            if (a > c) std::swap(a, c);
            t0 = std::max(t0, a);
            t1 = std::min(t1, c);
            miss = t0 > t1;
        }
        if (!miss && (!best || t0 < *best)) best = t0;
    }
    return best;
}

void BM_BruteForceAabbRaycast(benchmark::State& state) {
    Scene s;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = s.rays[i++ & 255];
        auto hit = nearestAabb(s.bounds, r, 300);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_BruteForceAabbRaycast);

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
BENCHMARK(BM_FixedStep);

}  // namespace

BENCHMARK_MAIN();
