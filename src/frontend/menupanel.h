#pragma once
// Switches the menu's 3D backdrop (light, snow, sky) on and off with its panel.
#include <string>

#include "platform/core/Engine.h"

namespace game {

class menupanel : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "menupanel";
    eng::ObjRef playerModel;
    eng::ObjRef envirnment;
    eng::ObjRef directionallight;
    eng::ObjRef snow;
    std::string skybox1;  // the sky material shown with the panel

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<menupanel>& b) {
        b.field("skybox1", &menupanel::skybox1).ref("envirnment", &menupanel::envirnment);
        b.ref("directionallight", &menupanel::directionallight).ref("snow", &menupanel::snow);
    }
};

// The scene's sky material by name; empty for none.
const std::string& sceneSky();
void setSceneSky(std::string material);

}  // namespace game
