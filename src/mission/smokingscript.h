#pragma once
// The smoke of the soldier cutscene: the first particle object comes on 6.5 s after this first
// becomes active, the second 3 s later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class smokingscript : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "smokingscript";
    std::vector<eng::ObjRef> particleobjects{2};

    void Start() override;

    static void reflect(eng::TypeBuilder<smokingscript>&) {}

  private:
    eng::Routine smoke();
};

}  // namespace game
