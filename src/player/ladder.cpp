/*
 * Marks a soldier as climbing when he enters the trigger and refreshes his anchor and world-space
 * axis every frame until he leaves.
 */
#include "player/ladder.h"

#include "player/playercontroller.h"

namespace game {

void ladder::place(playercontroller& p) const {
    eng::Vec3 axis = transform().transformDirection(climbdirection).normalized();
    eng::Vec3 base = anchor ? anchor->transform().position() : transform().position();
    // With the base at the origin, a vertical axis and the soldier at {1, 3, 0}, this is 3 and the
    // anchor becomes {0, 3, 0}.
    float along = eng::dot(p.transform().position() - base, axis);
    p.ladderposition = base + axis * along;
    p.climbdirection = axis;
}

void ladder::Update() {
    if (auto* p = climber_.get(); p && p->climbladder) place(*p);
}

void ladder::OnTriggerEnter(const eng::Contact& c) {
    if (!c.other) return;
    auto* p = c.other->GetComponentInParent<playercontroller>();
    if (!p) return;
    p->climbladder = true;
    climber_ = p;
    place(*p);
}

void ladder::OnTriggerExit(const eng::Contact& c) {
    if (!c.other) return;
    auto* p = c.other->GetComponentInParent<playercontroller>();
    if (!p) return;
    p->climbladder = false;
    if (climber_.get() == p) climber_ = nullptr;
}

}  // namespace game
