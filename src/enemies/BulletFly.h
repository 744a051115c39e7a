#pragma once
// One enemy bullet: a projectile flown by the game itself, with a short tracer. Each fixed step it
// looks along its flight as far as the step takes it (and its radius) and stops at the first
// solid collider there; it hurts the player when that is him. It disappears at its first contact,
// or 3 s after it was fired. A bullet taken from an object pool goes back to it then, to be fired
// again; any other is destroyed.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
struct ObjectTemplate;
}
namespace eng::render {
class LineRenderer;
}

namespace game {

class AIShoot;

class BulletFly : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "BulletFly";
    static constexpr float kLifetime = 3.f;        // seconds of flight before it is gone
    static constexpr float kTracerSeconds = 0.2f;  // how long the tracer shows after the shot
    static constexpr float kRadius = 0.08f;        // how far beside its centre a bullet touches
    // Muzzle speed per unit of a gun's power, in metres per second: the push of a gun of power p is
    // a force of 100 p over one 0.02 s step on a bullet of 0.05 kg.
    static constexpr float kSpeedPerPower = 100.f * 0.02f / 0.05f;

    eng::Ref<eng::render::LineRenderer> lineRend;
    eng::ObjRef starrtPos;

    void FixedUpdate() override;

    // Fires the bullet from where it stands along the shoot point's aim, spread by the two ranges.
    // `pool`: the template whose object pool it came from and goes back to.
    void Fly(eng::Transform& shootPoint, float speed, float xRange, float yRange, int damage,
             const eng::ObjectTemplate* pool = nullptr);
    void disable();

    eng::Vec3 direction() const { return _direction; }
    eng::Vec3 velocity() const { return velocity_; }
    int damageValue() const { return damage; }
    bool inFlight() const { return !spent_; }
    // The gun whose tracer this is (scene value in modes 2 and 3 at level index 4).
    eng::Ref<AIShoot> _target;

    static void reflect(eng::TypeBuilder<BulletFly>& b) {
        b.op("disable", &BulletFly::disable).field("damage", &BulletFly::damage);
    }

  private:
    void showTracer();
    void hit(eng::GameObject* other);
    void retire();

    bool spent_ = true;
    int damage = 0;
    eng::Vec3 _direction{};
    eng::Vec3 velocity_{};
    float age_ = 0;
    bool tracerShown_ = false;
    const eng::ObjectTemplate* pool_ = nullptr;
};

}  // namespace game
