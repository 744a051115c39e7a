/*
 * Registers the two animator components with the type registry in a single call.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/FigureAnimator.h"
#include "platform/core/TypeRegistry.h"

namespace eng::anim {

void registerAnimTypes() {
    eng::registerTypes<Animator, FigureAnimator>();
}

}  // namespace eng::anim
