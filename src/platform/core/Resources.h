#pragma once
// Object templates and resources loaded by path ("Cutscenes/level3SoilderCutscene").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

class Engine;
class GameObject;

// Builds one object hierarchy. Instantiation runs it inside a lifecycle batch, so fields are set
// before the components wake.
struct ObjectTemplate {
    std::string name;
    std::function<GameObject&(Engine&)> build;
};

class Resources {
  public:
    void add(std::string path, std::function<GameObject&(Engine&)> build);
    const ObjectTemplate* load(std::string_view path) const;
    bool contains(std::string_view path) const { return load(path) != nullptr; }
    size_t size() const { return templates_.size(); }
    // Every path, sorted.
    std::vector<std::string> paths() const;

  private:
    StringMap<ObjectTemplate> templates_;
};

}  // namespace eng
