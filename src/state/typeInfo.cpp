/*
 * Fills in the Typewriter hooks: Awake disables the text, and each later enable calls starttype
 * again.
 */
#include "state/typeInfo.h"

#include "platform/core/Time.h"

namespace game {

void typeInfo::Awake() {
    disableText();
}
void typeInfo::OnEnable() {
    starttype();
}
void typeInfo::onStart() {
    if (auto* n = nextbutton.get()) n->SetActive(false);
}
void typeInfo::endRule() {
    eng::Time::setTimeScale(0);
}

}  // namespace game
