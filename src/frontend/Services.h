#pragma once
// The operating-system services the menus use.
#include <string>

namespace game::services {

void openURL(const std::string& address);
void quit();
std::string applicationIdentifier();
void share(const std::string& subject, const std::string& body);

}  // namespace game::services
