/*
 * Forwards the menus' requests to the platform shell, so that callers depend on this small
 * interface and not on the shell's headers.
 */
#include "frontend/Services.h"

#include "platform/shell/Share.h"
#include "platform/shell/Shell.h"

namespace game::services {

void openURL(const std::string& address) {
    eng::os::openURL(address);
}
void quit() {
    eng::os::quit();
}
std::string applicationIdentifier() {
    return eng::os::applicationIdentifier();
}

void share(const std::string& subject, const std::string& body) {
    using eng::os::Intent;
    Intent intent;
    intent.setAction(Intent::ACTION_SEND).setType("text/plain");
    intent.putExtra(Intent::EXTRA_SUBJECT, subject);
    intent.putExtra(Intent::EXTRA_TEXT, body);
    // The send intent is wrapped in a chooser, so the player picks the receiving app on each
    // share.
    eng::os::startActivity(Intent::createChooser(std::move(intent), "Share Via"));
}

}  // namespace game::services
