#pragma once
// The displayed weapon's four ratings in figures, beside the bars of its properties picture: each
// frame it shows the row of `ratings` of the weapon panel's displayed weapon.
#include <array>
#include <vector>

#include "frontend/CarSelection.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace game {

class WeaponStats : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "WeaponStats";
    using Ratings = std::array<int, 4>;  // damage, range, zoom, stability, 0 to 100

    eng::Ref<CarSelection> weapons;
    std::vector<Ratings> ratings;  // one row per weapon index
    std::array<eng::Ref<eng::ui::Text>, 4> figures;

    void LateUpdate() override { show(); }
    void OnEnable() override { show(); }
    void show();

  private:
    int shown_ = -1;
};

}  // namespace game
