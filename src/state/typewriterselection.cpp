#include "state/typewriterselection.h"

namespace game {

void typewriterselection::OnEnable() {
    disableText();
    // Enabled again before the last reveal began: one reveal, of the text there now.
    CancelInvoke("starttype");
    Invoke("starttype", 0.1f);
}

}  // namespace game
