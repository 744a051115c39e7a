#pragma once
// The drawing components of an engine that are enabled now, on active objects: cameras, lights and
// each kind of renderer, each kind in the order its components were made. The components keep the
// lists themselves as they are enabled and disabled, so that a frame finds what it draws, and
// Camera::main() its camera, without looking through every component of the scene.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {
class Engine;
}

namespace eng::render {

class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystemRenderer;

// A stamp given to each drawing component as it is made, for the lists' order.
uint64_t nextMadeStamp();

// A member of each drawing component: its stamp, and a count of the components of its kind that
// exist (in any engine), so that a list grows at once to what it may have to hold and enabling a
// pooled object later allocates nothing.
template <class T>
class Listed {
  public:
    Listed() : stamp_(nextMadeStamp()) { live_.fetch_add(1, std::memory_order_relaxed); }
    Listed(const Listed&) : Listed() {}
    Listed& operator=(const Listed&) { return *this; }
    ~Listed() { live_.fetch_sub(1, std::memory_order_relaxed); }
    uint64_t stamp() const { return stamp_; }
    static size_t live() { return live_.load(std::memory_order_relaxed); }

  private:
    uint64_t stamp_;
    static inline std::atomic<size_t> live_{0};
};

template <class T>
class EnabledList {
  public:
    const std::vector<T*>& items() const { return items_; }
    void add(T* c, uint64_t made) {
        if (items_.size() == items_.capacity()) {
            const size_t room = std::max(items_.size() * 2, Listed<T>::live());
            items_.reserve(room);
            made_.reserve(room);
        }
        auto at = std::lower_bound(made_.begin(), made_.end(), made);
        const auto i = at - made_.begin();
        made_.insert(at, made);
        items_.insert(items_.begin() + i, c);
    }
    void remove(T* c) {
        auto it = std::find(items_.begin(), items_.end(), c);
        if (it == items_.end()) return;
        made_.erase(made_.begin() + (it - items_.begin()));
        items_.erase(it);
    }

  private:
    std::vector<T*> items_;
    std::vector<uint64_t> made_;  // beside items_, ascending
};

class Drawables {
  public:
    explicit Drawables(Engine&) {}
    static Drawables& of(Engine& e);
    static Drawables* find(const Engine& e);

    EnabledList<Camera> cameras;
    EnabledList<Light> lights;
    EnabledList<MeshRenderer> meshes;
    EnabledList<LineRenderer> lines;
    EnabledList<TrailRenderer> trails;
    EnabledList<ParticleSystemRenderer> particles;
};

}  // namespace eng::render
