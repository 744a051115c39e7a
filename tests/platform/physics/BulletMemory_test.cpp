// Bullet's memory is kept between uses: a body that keeps meeting and leaving the scenery
// allocates nothing once every kind of meeting has happened once.
#include "platform/physics/BulletMemory.h"

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace physics_test {
namespace {

class BulletMemory : public PhysicsTest {};

TEST_F(BulletMemory, ABodyPassingTheSceneryAgainAllocatesNothing) {
    if (!testsupport::countingAllocations()) GTEST_SKIP() << "the sanitizers own the allocation functions";
    for (int i = 0; i < 20; ++i) box("post" + std::to_string(i), {float(i) * 2.f, 0, 0}, {0.5f, 2, 0.5f});
    // A body of two boxes: a compound shape, whose meetings Bullet builds on the heap.
    auto& walker = engine.createObject("walker");
    auto& rb = walker.AddComponent<Rigidbody>();
    rb.useGravity = false;
    for (float dz : {-0.3f, 0.3f}) {
        auto& part = engine.createObject("part", &walker.transform());
        part.transform().setLocalPosition({0, 0, dz});
        part.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.4f, 1, 0.4f}; });
    }
    auto pass = [&] {
        for (int s = 0; s <= 160; ++s) {  // there and back
            walker.transform().setPosition({float(s <= 80 ? s : 160 - s) * 0.5f, 0, 0});
            rb.setVelocity({});
            steps();
        }
    };
    pass();
    const long before = testsupport::mallocCount();
    pass();
    EXPECT_EQ(testsupport::mallocCount() - before, 0);
    EXPECT_GT(eng::physics::detail::bulletMemoryKeptBlocks(), 0u) << "the parted meetings' memory is kept";
}

}  // namespace
}  // namespace physics_test
