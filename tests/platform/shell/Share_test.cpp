/*
 * Checks the request a share button produces and where startActivity sends it. shareOf builds a
 * send Intent and wraps it in a chooser. The request then goes to the desktop bridge, which
 * records it and copies the text to the clipboard, or to a bridge the test installs. Bridge,
 * clipboard and log sinks are global, so each test puts them back.
 */
#include "platform/shell/Share.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace eng;
using namespace eng::os;

namespace {

// What the share button builds.
ShareRequest shareOf(const std::string& subject, const std::string& body) {
    Intent intent;
    // The setters return the intent, so calls can be chained; putExtra does the same.
    intent.setAction(Intent::ACTION_SEND).setType("text/plain");
    intent.putExtra(Intent::EXTRA_SUBJECT, subject);
    intent.putExtra(Intent::EXTRA_TEXT, body);
    return Intent::createChooser(intent, "Share Via");
}

TEST(Share, RequestHasTheAndroidIntentShape) {
    ShareRequest r = shareOf("eg. subject", "eg. body text");
    EXPECT_EQ(r.action, "android.intent.action.CHOOSER");
    EXPECT_EQ(r.title, "Share Via");
    EXPECT_EQ(r.target.className, "android.content.Intent");
    EXPECT_EQ(r.target.action, "android.intent.action.SEND");
    EXPECT_EQ(r.target.type, "text/plain");
    using Extra = std::pair<std::string, std::string>;
    EXPECT_EQ(r.target.extras, (std::vector<Extra>{{"android.intent.extra.SUBJECT", "eg. subject"},
                                                   {"android.intent.extra.TEXT", "eg. body text"}}));
    Intent i;
    // Setting a key twice replaces its value: one extra remains and it holds b, while a key never
    // set reads as nullopt.
    i.putExtra(Intent::EXTRA_TEXT, "a").putExtra(Intent::EXTRA_TEXT, "b");
    EXPECT_EQ(i.extras.size(), 1u);
    EXPECT_EQ(i.extra(Intent::EXTRA_TEXT), "b");
    EXPECT_EQ(i.extra(Intent::EXTRA_SUBJECT), std::nullopt);
}

TEST(Share, DesktopRecordsPutsTheTextOnTheClipboardAndSaysSo) {
    MemoryClipboard board;
    setClipboard(&board);
    // The desktop bridge keeps its requests from one test to the next, so they are emptied before
    // counting.
    desktopShareBridge().requests.clear();
    std::vector<std::string> lines;
    int id = Log::addSink([&](LogLevel, std::string_view s) { lines.emplace_back(s); });

    startActivity(shareOf("Sniper", "Play it: https://example.com/app"));

    // Undone before the checks, because a failed ASSERT returns at once and would leave the
    // globals pointing at dead locals.
    Log::removeSink(id);
    setClipboard(nullptr);
    ASSERT_EQ(desktopShareBridge().requests.size(), 1u);
    EXPECT_EQ(desktopShareBridge().requests[0].target.extra(Intent::EXTRA_SUBJECT), "Sniper");
    EXPECT_EQ(board.text(), "Play it: https://example.com/app");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("clipboard"), std::string::npos);
}

TEST(Share, ABridgeOfItsOwnReceivesTheRequest) {
    struct Fake : ShareBridge {
        int started = 0;
        void startActivity(const ShareRequest&) override { ++started; }
    } fake;
    setShareBridge(&fake);
    desktopShareBridge().requests.clear();
    startActivity(shareOf("s", "b"));
    setShareBridge(nullptr);
    EXPECT_EQ(fake.started, 1);
    // An installed bridge replaces the desktop one, so the request must not be recorded there as
    // well.
    EXPECT_TRUE(desktopShareBridge().requests.empty());
}

}  // namespace
