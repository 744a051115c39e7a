/*
 * Passes the component's quit operation on to the shared service.
 */
#include "frontend/quitButton.h"

#include "frontend/Services.h"

namespace game {

void quitButton::quit() {
    services::quit();
}

}  // namespace game
