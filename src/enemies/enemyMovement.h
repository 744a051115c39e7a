#pragma once
// Chases `target` on the navigation mesh: the agent is sent to the target again only when the target
// has moved more than one unit since the last order, so it does not re-plan every frame.
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

class enemyMovement : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "enemyMovement";
    eng::ObjRef target;

    void Start() override;
    void Update() override;

    eng::Vec3 lastOrder() const { return destination; }

    static void reflect(eng::TypeBuilder<enemyMovement>& b) { b.ref("target", &enemyMovement::target); }

  private:
    eng::Vec3 destination{};
    eng::Ref<eng::nav::NavMeshAgent> agent;
};

}  // namespace game
