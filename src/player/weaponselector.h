#pragma once
// The foot soldier's weapon inventory: shows the selected weapon, and none while `hideweapons`
// (on a ladder).
#include <vector>

#include "platform/core/Engine.h"

namespace game {

class weaponselector : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "weaponselector";
    bool hideweapons = false;
    std::vector<eng::ObjRef> weapons;
    int selected = 0;

    void Update() override;
    void selectWeapon(int index);

    static void reflect(eng::TypeBuilder<weaponselector>& b) {
        b.field("hideweapons", &weaponselector::hideweapons)
            .field("selected", &weaponselector::selected)
            .op("selectWeapon", &weaponselector::selectWeapon);
    }
};

}  // namespace game
