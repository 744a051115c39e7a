/*
 * Each frame moves the object towards the current point and turns it to face that point, counting
 * up on arrival. Past the last point the count returns to 0, and the path either starts over or,
 * for a running enemy, hands over to an animation and disables this component.
 */
#include "enemies/pathobject.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "state/Progress.h"

namespace game {

void pathobject::Update() {
    const int n = static_cast<int>(Movepoints.size());
    if (count < n) {
        if (eng::GameObject* p = Movepoints[count].get()) {
            eng::Transform& t = transform();
            eng::Vec3 goal = p->transform().position();
            t.setPosition(eng::moveTowards(t.position(), goal, speed * eng::Time::deltaTime()));
            eng::Vec3 look = goal - t.position();
            // On arrival the remaining vector is practically zero and gives no direction to face,
            // so the last rotation is kept.
            if (look.sqrMagnitude() > 1e-12f) t.lookAt(goal);
            if (eng::distance(t.position(), goal) < 0.001f) ++count;
        }
    }
    if (count < n) return;
    count = 0;
    if (!isRunningEnemy || isonce) return;
    isonce = true;
    // The walk (or run) animation of the third child takes over from the path.
    std::string state = "walk";
    // Clearing isonce here lets the hand-over happen again if the component is re-enabled; in
    // other levels a re-enabled path loops.
    if (progress::mode() == 2 && progress::level() == 17) {
        state = "idle";
        isonce = false;
    }
    if (eng::Transform* legs = transform().child(2))
        if (auto* a = legs->gameObject().GetComponent<eng::anim::Animator>()) a->Play(state);
    setEnabled(false);
}

}  // namespace game
