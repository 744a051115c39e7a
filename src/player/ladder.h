#pragma once
// A ladder: a trigger volume in which the foot soldier climbs along `climbdirection` (local to the
// ladder). While he is inside, his anchor is the point of the ladder's axis (through `anchor`, or
// the ladder's own position) level with him along that axis, so he is drawn onto the rungs without
// being pulled up or down.
#include "platform/core/Engine.h"

namespace game {

class playercontroller;

class ladder : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "ladder";
    eng::Vec3 climbdirection{0, 1, 0};
    eng::ObjRef anchor;

    void Update() override;
    void OnTriggerEnter(const eng::Contact& c) override;
    void OnTriggerExit(const eng::Contact& c) override;

    static void reflect(eng::TypeBuilder<ladder>& b) { b.ref("anchor", &ladder::anchor); }

  private:
    void place(playercontroller& p) const;
    eng::Ref<playercontroller> climber_;
};

}  // namespace game
