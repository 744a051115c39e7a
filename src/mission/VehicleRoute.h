#pragma once
// Moves a vehicle, boat or aircraft along its route once play starts (the player's camera is on and
// the mission has no outcome; it holds through the cutscene and the dialog). It goes from where it
// stands through `points` at `speed`, turning to face the way it goes, then stops at the last point
// (Once), comes back along them (PingPong) or goes round to its start (Loop).
//
// When its driver dies it stops: a ground vehicle or boat rolls to a halt, an aircraft falls to the
// ground under it and stays there. A missile is its own driver.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class GameController;

class VehicleRoute : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "VehicleRoute";
    enum class Loop { Once, PingPong, Loop };

    std::vector<eng::Vec3> points;  // after the start point, in world space
    float speed = 5;                // units per second
    Loop loop = Loop::PingPong;
    bool waitForPlay = true;
    bool flying = false;   // pitches with its climb, and falls when its driver dies
    float turnRate = 120;  // degrees per second
    eng::ObjRef driver;    // whose death stops it (an object with EnemyHealth)

    // Where it is headed next along its route, and whether it still moves of its own accord.
    eng::Vec3 nextPoint() const;
    bool moving() const { return state_ == State::Driving; }
    bool crashed() const {
        return state_ == State::Stopping || state_ == State::Falling || state_ == State::Down;
    }

    void Awake() override;
    void Update() override;

    static void reflect(eng::TypeBuilder<VehicleRoute>& b);

  private:
    enum class State { Driving, Parked, Stopping, Falling, Down };
    void drive(float dt);
    void face(eng::Vec3 direction, float dt);
    void advance();
    void fall(float dt);
    bool driverDead() const;
    bool playing();

    std::vector<eng::Vec3> route_;  // the start point, then `points`
    int next_ = 1;
    int step_ = 1;
    float speedNow_ = 0;
    float fallSpeed_ = 0;
    State state_ = State::Driving;
    eng::Ref<GameController> controller_;
};

}  // namespace game
