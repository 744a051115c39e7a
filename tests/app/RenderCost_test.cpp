// What drawing the game costs, as exact counts: once warmed up (programs made, lists grown), a
// frame of a mission, seen plainly and through the zoomed scope, draws without a single heap
// allocation. Runs in a hidden window under DISPLAY or an Xvfb it starts; skips without either.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/WindowGame.h"
#include "platform/core/Log.h"
#include "platform/ui/Pointer.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"
#include "support/XServer.h"

namespace {

struct Mission {
    const char* name;
    int mode, level;
};

class SteadyFrame : public ::testing::TestWithParam<Mission> {};

TEST_P(SteadyFrame, DrawsWithoutAllocating) {
    if (!testsupport::XServer::get().available()) GTEST_SKIP() << testsupport::XServer::get().why();
    if (!testsupport::countingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    const auto dir = testsupport::makeTempDir("sniper-render-cost");
    eng::RuntimeOptions o;
    o.dataDir = dir;
    eng::render::WindowOptions wo;
    wo.hidden = true;
    wo.width = 640;
    wo.height = 360;
    wo.vsync = false;
    eng::Log::setConsole(false);
    {
        sniper::WindowGame g(o, wo);
        ASSERT_TRUE(sniper::enterMission(g, GetParam().mode, GetParam().level));
        auto& r = g.window().renderer();
        const int w = g.window().drawableWidth(), h = g.window().drawableHeight();
        for (bool zoomed : {false, true}) {
            SCOPED_TRACE(zoomed ? "through the scope" : "plain view");
            if (zoomed) eng::ui::pressByName("ZoomInButton");
            for (int i = 0; i < 4; ++i) g.frame(1.f / 60.f);
            const long before = testsupport::allocationCount();
            r.renderFrame(w, h);
            EXPECT_EQ(testsupport::allocationCount() - before, 0);
            EXPECT_GT(r.stats().drawCalls, 20) << "the mission was drawn";
        }
    }
    eng::Log::setConsole(true);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Missions, SteadyFrame,
                         ::testing::Values(Mission{"snow", 1, 0}, Mission{"city", 2, 0},
                                           Mission{"new_city", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
