#pragma once
// Three cutscene cameras shown in turn, ten seconds each, for as long as this is enabled: camera 0,
// then 1, then 2, then 0 again. Disabling leaves camera 0 on and stops the cycle; enabling starts
// it again from camera 0.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class liveAnimation : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "liveAnimation";
    static constexpr float kShotSeconds = 10.f;

    std::vector<eng::ObjRef> cams{3};

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<liveAnimation>&) {}

  private:
    eng::Routine cycle();
    void show(int cam);  // that camera on, the other two off
    eng::RoutineId cycle_ = 0;
};

}  // namespace game
