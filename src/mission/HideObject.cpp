#include "mission/HideObject.h"

#include "platform/core/GameObject.h"

namespace game {

void HideObject::OnEnable() {
    // Counted from this enable, not from an earlier one still waiting.
    CancelInvoke("HideThis");
    Invoke("HideThis", time);
}

void HideObject::HideThis() {
    gameObject().SetActive(false);
}

}  // namespace game
