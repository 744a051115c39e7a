#pragma once
// Scene definitions, the build list and (asynchronous) loading. A load replaces the current scene at
// the end of the frame; objects marked to be kept survive.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

struct SceneDef {
    std::string name;
    int buildIndex = -1;  // -1: loadable by name only
    std::function<void(Engine&)> build;
};

class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class Engine;
    int target = -1;  // index into definitions
    float progress_ = 0;
    bool done_ = false;
};

struct ActiveScene {
    std::string name;
    int buildIndex = -1;
    int id = 0;  // grows with every load
};

class SceneList {
  public:
    // Registers (or replaces) the scene with that name.
    void define(std::string name, int buildIndex, std::function<void(Engine&)> build);
    const SceneDef* byName(std::string_view name) const;
    const SceneDef* byIndex(int buildIndex) const;
    int indexOf(const SceneDef* d) const;
    const SceneDef* at(int i) const {
        return i >= 0 && i < static_cast<int>(defs_.size()) ? &defs_[i] : nullptr;
    }
    int count() const { return static_cast<int>(defs_.size()); }

  private:
    std::vector<SceneDef> defs_;
};

}  // namespace eng
