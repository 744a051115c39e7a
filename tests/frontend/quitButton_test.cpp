/*
 * Checks that the button's handler raises the engine's quit request, which is not set beforehand.
 */
#include "frontend/quitButton.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

TEST(quitButton, AsksTheApplicationToQuit) {
    eng::Engine e;
    e.makeCurrent();
    auto& q = e.createObject("Quit").AddComponent<game::quitButton>();
    EXPECT_FALSE(e.quitRequested());
    q.quit();
    EXPECT_TRUE(e.quitRequested());
}

}  // namespace
