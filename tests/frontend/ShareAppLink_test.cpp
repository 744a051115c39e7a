/*
 * Checks that sharing hands the desktop bridge one chooser request wrapping a plain-text send
 * intent. The first test sets the texts on a bare component; the second takes them from the
 * configuration and goes through the menu's own button. The bridge is shared between tests, so
 * each clears its requests before sharing.
 */
#include "frontend/ShareAppLink.h"

#include "MenuFixture.h"
#include "frontend/Links.h"
#include "platform/os/config.h"
#include "platform/shell/Share.h"

namespace {

using eng::os::Intent;

TEST(ShareAppLink, StartsAChooserOverATextIntentWithTheSubjectAndBody) {
    eng::Engine e;
    e.makeCurrent();
    auto& bridge = eng::os::desktopShareBridge();
    bridge.requests.clear();
    auto& s = e.createObject("Share").AddComponent<game::ShareAppLink>();
    // A new component carries these sample texts until something replaces them.
    EXPECT_EQ(s.subject, "eg. subject");
    EXPECT_EQ(s.body, "eg. body text");
    s.subject = "Sniper Missions";
    s.body = "Take the shot: https://example.com/app";
    s.shareText();
    // Stops here if nothing was sent, because the next line indexes the list.
    ASSERT_EQ(bridge.requests.size(), 1u);
    const auto& r = bridge.requests[0];
    EXPECT_EQ(r.title, "Share Via");
    EXPECT_EQ(r.target.className, "android.content.Intent");
    EXPECT_EQ(r.target.action, Intent::ACTION_SEND);
    EXPECT_EQ(r.target.type, "text/plain");
    EXPECT_EQ(r.target.extra(Intent::EXTRA_SUBJECT), "Sniper Missions");
    EXPECT_EQ(r.target.extra(Intent::EXTRA_TEXT), "Take the shot: https://example.com/app");
}

class ShareButtonTest : public fetest::SceneTest {};

TEST_F(ShareButtonTest, TheMenusShareButtonSharesTheConfiguredTexts) {
    eng::os::Config c;
    c.share.subject = "Play with me";
    c.share.body = "A sniper game";
    // Applied before the load, so the scene starts with these texts in place.
    game::applyFrontendConfig(c);
    load("MainMenu");
    auto& bridge = eng::os::desktopShareBridge();
    bridge.requests.clear();
    press("SideMenuToggle");
    press("ShareButton");
    ASSERT_EQ(bridge.requests.size(), 1u);
    EXPECT_EQ(bridge.requests[0].target.extra(Intent::EXTRA_TEXT), "A sniper game");
    game::applyFrontendConfig(eng::os::Config{});
}

}  // namespace
