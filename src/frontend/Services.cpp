#include "frontend/Services.h"

#include "platform/core/Engine.h"

#if __has_include("platform/shell/Shell.h")
#include "platform/shell/Shell.h"
#define FRONTEND_HAS_SHELL 1
#endif

namespace game::services {

#ifdef FRONTEND_HAS_SHELL
void openURL(const std::string& address) { eng::shell::openURL(address); }
void quit() { eng::shell::quit(); }
std::string applicationIdentifier() { return eng::shell::applicationIdentifier(); }
void share(const std::string& subject, const std::string& body) { eng::shell::shareText(subject, body); }
#else
void openURL(const std::string&) {}
void quit() { eng::Engine::current().quit(); }
std::string applicationIdentifier() { return {}; }
void share(const std::string&, const std::string&) {}
#endif

}  // namespace game::services
