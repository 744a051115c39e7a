/*
 * Hands the component's link to eng::os::openURL and exposes link and url by name.
 */
#include "effects/assetUrl.h"

#include "platform/shell/Shell.h"

namespace game::effects {

void assetUrl::url() {
    eng::os::openURL(link);
}

void assetUrl::reflect(eng::TypeBuilder<assetUrl>& b) {
    b.field("link", &assetUrl::link).op("url", &assetUrl::url);
}

}  // namespace game::effects
