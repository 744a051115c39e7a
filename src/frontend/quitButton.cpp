#include "frontend/quitButton.h"

#include "platform/shell/Shell.h"

namespace game {

void quitButton::quit() { eng::shell::quit(); }

}  // namespace game
