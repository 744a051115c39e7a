#pragma once
// One enemy bullet: a physics projectile with a short tracer. It hurts the player on contact and
// disappears on any contact, or 3 s after it was fired. Besides the physics contacts it looks one
// step ahead along its flight, so a fast bullet that would graze or bounce off a collider within a
// step still counts the contact.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng::render {
class LineRenderer;
}

namespace game {

class AIShoot;

class BulletFly : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "BulletFly";

    eng::Ref<eng::render::LineRenderer> lineRend;
    eng::ObjRef starrtPos;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Contact& c) override;

    void Fly(eng::Transform& shootPoint, float speed, float xRange, float yRange, int damage);
    void disable();

    eng::Vec3 direction() const { return _direction; }
    int damageValue() const { return damage; }
    // The gun whose tracer this is (scene value in modes 2 and 3 at level index 4).
    eng::Ref<AIShoot> _target;

    static void reflect(eng::TypeBuilder<BulletFly>& b) {
        b.op("disable", &BulletFly::disable).field("damage", &BulletFly::damage);
    }

  private:
    void hit(eng::GameObject* other);
    bool spent_ = false;
    int damage = 0;
    eng::Vec3 _direction{};
};

}  // namespace game
