#include "state/typewriterselection.h"

namespace game {

void typewriterselection::OnEnable() {
    disableText();
    Invoke("starttype", 0.1f);
}

}  // namespace game
