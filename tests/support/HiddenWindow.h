#pragma once
// A hidden 640 x 360 window attached to an engine of its own, for tests that draw with the real
// renderer. They run when a display is there or an X server can be started, and are skipped
// otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "support/XServer.h"

namespace testsupport {

class HiddenWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!XServer::get().available()) GTEST_SKIP() << XServer::get().why();
        engine.makeCurrent();
        eng::render::RenderSettings::reset();
        eng::render::WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        o.width = 640;
        o.height = 360;
        window = std::make_unique<eng::render::Window>(o);
        window->attach(engine);
    }
    void TearDown() override {
        window.reset();
        eng::render::RenderSettings::reset();
    }
    // A picture file of this process in the temporary folder.
    static std::filesystem::path tempPng(const char* name) {
        return std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(getpid()) + ".png");
    }
    eng::Engine engine;
    std::unique_ptr<eng::render::Window> window;
};

}  // namespace testsupport
