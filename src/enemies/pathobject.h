#pragma once
// Moves an enemy from point to point along a fixed path. A running enemy's path ends at its last
// point (its walk animation takes over); any other path loops for ever.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class pathobject : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "pathobject";

    std::vector<eng::ObjRef> Movepoints;
    float speed = 1;
    bool isRunningEnemy = false;

    int currentPoint() const { return count; }

    void Update() override;

    static void reflect(eng::TypeBuilder<pathobject>& b) {
        b.field("speed", &pathobject::speed)
            .field("isRunningEnemy", &pathobject::isRunningEnemy)
            .field("count", &pathobject::count)
            .ref("Movepoints", &pathobject::Movepoints);
    }

  private:
    int count = 0;
    bool isonce = false;
};

}  // namespace game
