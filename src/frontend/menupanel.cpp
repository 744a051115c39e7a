/*
 * Holds the scene's sky material name in one string shared by the whole program, and switches the
 * backdrop objects with the panel. Enabling stores the panel's own material there; disabling
 * clears the name, whoever set it last.
 */
#include "frontend/menupanel.h"

#include "platform/core/Log.h"

namespace game {
namespace {
std::string& sky() {
    // Constructed on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::string s;
    return s;
}
void setActive(const eng::ObjRef& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

const std::string& sceneSky() {
    return sky();
}
void setSceneSky(std::string material) {
    sky() = std::move(material);
}

void menupanel::OnEnable() {
    setActive(directionallight, true);
    eng::Log::info("directional light on");
    setActive(snow, true);
    eng::Log::info("snow on");
    setSceneSky(skybox1);
    eng::Log::info("skybox set");
}

void menupanel::OnDisable() {
    setActive(envirnment, false);
    eng::Log::info("environment off");
    setSceneSky({});
    eng::Log::info("skybox cleared");
    setActive(directionallight, false);
    eng::Log::info("directional light off");
    setActive(snow, false);
    eng::Log::info("snow off");
}

}  // namespace game
