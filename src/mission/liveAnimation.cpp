/*
 * Steps through a list of cameras with a coroutine whose id is kept in cycle_, so that enable and
 * disable can stop it.
 */
#include "mission/liveAnimation.h"

#include "platform/core/Log.h"

namespace game {

void liveAnimation::OnEnable() {
    eng::Log::info("liveAnimation script enabled");
    if (eng::GameObject* c = cams.empty() ? nullptr : cams[0].get()) c->SetActive(true);
    // Stops a cycle still held from before, so that two do not switch cameras against each other.
    StopCoroutine(cycle_);
    cycle_ = StartCoroutine(cycle());
}

void liveAnimation::OnDisable() {
    eng::Log::info("liveAnimation script disabled");
    show(0);
    StopCoroutine(cycle_);
    cycle_ = 0;
}

eng::Routine liveAnimation::cycle() {
    for (;;) {
        // Camera 0 is already on, so the wait comes first: camera 1 at 10 s, 2 at 20 s, 0 at 30 s.
        for (int next : {1, 2, 0}) {
            co_await eng::WaitForSeconds(kShotSeconds);
            show(next);
        }
    }
}

void liveAnimation::show(int cam) {
    for (size_t i = 0; i < cams.size(); ++i)
        if (eng::GameObject* c = cams[i].get()) c->SetActive(static_cast<int>(i) == cam);
}

}  // namespace game
