// Vehicles, boats and aircraft on their routes: they hold until play starts, go round, back or
// stop at the end as their route says, and when their driver dies a ground vehicle rolls to a halt
// while an aircraft comes down onto what is under it.
#include "mission/VehicleRoute.h"

#include "MissionFixture.h"
#include "platform/physics/Collider.h"

namespace missiontest {
namespace {

using VehicleRoute = game::VehicleRoute;

class VehicleRouteTest : public MissionTest {
  protected:
    GameObject& vehicle(Vec3 at, std::vector<Vec3> points, VehicleRoute::Loop loop, bool flying = false) {
        auto& v = e.createObject("Vehicle");
        v.transform().setPosition(at);
        v.AddComponent<VehicleRoute>([&](VehicleRoute& r) {
            r.points = std::move(points);
            r.speed = 5;
            r.loop = loop;
            r.waitForPlay = false;
            r.flying = flying;
        });
        return v;
    }
    VehicleRoute& route(GameObject& v) { return *v.GetComponent<VehicleRoute>(); }
    // A driver in the seat: dies by a scripted kill.
    game::EnemyHealth& driver(GameObject& v) {
        auto& d = e.createObject("Driver", &v.transform());
        d.tag = "Enemy";
        auto& h = d.AddComponent<game::EnemyHealth>();
        route(v).driver = &d;
        return h;
    }
};

TEST_F(VehicleRouteTest, ItGoesRoundBackOrStopsAsItsRouteSays) {
    struct Case {
        const char* what;
        VehicleRoute::Loop loop;
        float after;  // seconds at 5 m/s over two 10 m legs
        Vec3 where;
    } cases[] = {
        {"once, stopped at the end", VehicleRoute::Loop::Once, 6.f, {10, 0, 10}},
        {"ping-pong, on its way back", VehicleRoute::Loop::PingPong, 5.f, {10, 0, 5}},
        {"loop, heading home from the last point", VehicleRoute::Loop::Loop, 5.f, {6.46f, 0, 6.46f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& v = vehicle({}, {{10, 0, 0}, {10, 0, 10}}, c.loop);
        run(c.after);
        EXPECT_LT(distance(v.transform().position(), c.where), 0.25f)
            << v.transform().position().x << ", " << v.transform().position().z;
        e.destroy(v);
        frame();
    }
}

TEST_F(VehicleRouteTest, ItFacesTheWayItGoesAndLevelsItsNoseOnTheGround) {
    auto& truck = vehicle({}, {{0, 4, 20}}, VehicleRoute::Loop::Once);
    auto& heli = vehicle({10, 0, 0}, {{10, 20, 20}}, VehicleRoute::Loop::Once, true);
    run(1.5f);
    EXPECT_NEAR(dot(truck.transform().forward(), {0, 0, 1}), 1, 1e-3f) << "a road vehicle stays level";
    EXPECT_GT(heli.transform().forward().y, 0.2f) << "an aircraft noses up as it climbs";
    EXPECT_LT(heli.transform().forward().y, 0.35f) << "but no steeper than 20 degrees";
}

TEST_F(VehicleRouteTest, ItHoldsUntilPlayStarts) {
    auto& v = vehicle({}, {{50, 0, 0}}, VehicleRoute::Loop::Once);
    route(v).waitForPlay = true;  // no mission here: play never starts
    run(1.f);
    EXPECT_EQ(v.transform().position(), Vec3{});
    EXPECT_TRUE(route(v).moving());
}

TEST_F(VehicleRouteTest, AVehicleWhoseDriverDiesRollsToAHalt) {
    auto& v = vehicle({}, {{200, 0, 0}}, VehicleRoute::Loop::Once);
    auto& d = driver(v);
    run(1.f);
    d.Kill(false);
    const float at = v.transform().position().x;
    run(3.f);
    const float stopped = v.transform().position().x;
    EXPECT_TRUE(route(v).crashed());
    // From 5 m/s braking at 4 m/s²: about 3 m more, then still.
    EXPECT_NEAR(stopped - at, 3.1f, 0.4f);
    run(1.f);
    EXPECT_FLOAT_EQ(v.transform().position().x, stopped);
}

TEST_F(VehicleRouteTest, AnAircraftWhosePilotDiesComesDownOntoWhatIsUnderIt) {
    auto& roof = e.createObject("Roof");
    roof.transform().setPosition({0, 10, 0});
    roof.AddComponent<physics::BoxCollider>([](physics::BoxCollider& b) { b.size = {100, 1, 100}; });
    auto& glider = vehicle({0, 40, 0}, {{30, 40, 0}}, VehicleRoute::Loop::Once, true);
    glider.AddComponent<physics::BoxCollider>();  // its own body does not hold it up
    auto& pilot = driver(glider);
    run(1.f);
    pilot.Kill(false);
    run(6.f);
    EXPECT_NEAR(glider.transform().position().y, 10.5f, 0.01f) << "on the roof's top";
    EXPECT_TRUE(route(glider).crashed());
    EXPECT_FALSE(route(glider).moving());
}

}  // namespace
}  // namespace missiontest
