/*
 * Compares a stored preference with a constant once, at Start; a later change to the preference
 * has no effect here.
 */
#include "mission/hidefinal.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

namespace game {

void hidefinal::Start() {
    if (eng::prefs().getInt("CurrentLevel", 0) == kFinalLevel) gameObject().SetActive(false);
}

}  // namespace game
