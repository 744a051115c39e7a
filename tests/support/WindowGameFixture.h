#pragma once
// The whole game in a hidden window of a given size, with no internet (no ad stands between the
// player and the game), stepped a fixed 1/60 s a frame: for tests that play it through SDL events.
// Runs under the display in DISPLAY, or under an Xvfb it starts itself; skips without either.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cli/WindowGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"
#include "support/XServer.h"

namespace testsupport {

class WindowGameTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    // The window's size in its own coordinates.
    void startGame(int width, int height) {
        if (!XServer::get().available()) GTEST_SKIP() << XServer::get().why();
        dir = makeTempDir("sniper-window");
        eng::RuntimeOptions o;
        o.dataDir = dir;
        eng::render::WindowOptions wo;
        wo.hidden = true;
        wo.width = width;
        wo.height = height;
        wo.vsync = false;
        eng::Log::setConsole(false);
        game = std::make_unique<sniper::WindowGame>(o, wo);
        game->runtime().sdk().applyDeviceStep({{"internet", false}});
    }
    void TearDown() override {
        game.reset();
        eng::Log::setConsole(true);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    eng::Engine& engine() { return game->engine(); }
    std::string scene() { return engine().activeScene().name; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(game->frame(kFrame));
    }
    // Frames until `done` holds, at most `limit` seconds of them.
    bool waitFor(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            if (!game->frame(kFrame)) return false;
        }
        return done();
    }
    bool shown(const char* name) { return engine().find(name) != nullptr; }

    std::filesystem::path dir;
    std::unique_ptr<sniper::WindowGame> game;
};

}  // namespace testsupport
