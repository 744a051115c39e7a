/*
 * Hands the component's two texts, which scene data can set, to the share service.
 */
#include "frontend/ShareAppLink.h"

#include "frontend/Services.h"

namespace game {

void ShareAppLink::shareText() {
    services::share(subject, body);
}

}  // namespace game
