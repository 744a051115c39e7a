#pragma once
// The player's health bar: a slider, and in modes 2 and 3 a filled image as well.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::ui {
class Slider;
class Image;
}  // namespace eng::ui

namespace game {

class Health;

class PlayerHealth : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerHealth";

    eng::Ref<eng::ui::Slider> healthBar;
    eng::Ref<Health> playerHealth;
    eng::Ref<eng::ui::Image> blueHealth;

    void Start() override;
    void SetHealth(float hp);

    static void reflect(eng::TypeBuilder<PlayerHealth>& b) { b.op("SetHealth", &PlayerHealth::SetHealth); }
};

}  // namespace game
