#pragma once
// The operating-system services the menus use, and the weapon panel's camera: the render module's
// camera when the build has that module, else a stand-in with the one field the panel sets.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

#if __has_include("platform/render/Camera.h")
#include "platform/render/Camera.h"
namespace game {
using WeaponCamera = eng::render::Camera;
}
#else
namespace game {
struct WeaponCamera : eng::Component {
    static constexpr std::string_view kTypeName = "Camera";
    float fieldOfView = 60;
    static void reflect(eng::TypeBuilder<WeaponCamera>& b) {
        b.field("fieldOfView", &WeaponCamera::fieldOfView);
    }
};
}  // namespace game
#endif

namespace game::services {

void openURL(const std::string& address);
void quit();
std::string applicationIdentifier();
void share(const std::string& subject, const std::string& body);

}  // namespace game::services
