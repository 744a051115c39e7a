#include "frontend/ShareAppLink.h"

#include "platform/shell/Shell.h"

namespace game {

void ShareAppLink::shareText() { eng::shell::shareText(subject, body); }

}  // namespace game
