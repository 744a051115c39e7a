/*
 * Checks when the runtime's save reaches its file and what happens when it can't. Whole frames run
 * over a real database in a temporary folder: a component writes a counter through the current
 * store in Update, and the frame commits it at its end. A second store opened on the same path
 * then shows what was really written, apart from what the runtime holds in memory. For the
 * failures the file is filled with text beforehand or locked through a separate SQLite connection,
 * and a log sink collects what the player would be told.
 */
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// Counts up before writing, so after its k-th Update the key "frame" holds k; the tests compare
// the saved number with the frames run.
struct Writer : eng::Component {
    int n = 0;
    void Update() override { eng::prefs().setInt("frame", ++n); }
};
// This program's own component types, registered while it starts.
const bool kRegistered = eng::registerTypes<Writer>();

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sniper-runtime-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed but not made, so the runtime has to create its own data folder.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    eng::RuntimeOptions opts() {
        eng::RuntimeOptions o;
        o.dataDir = dir;
        return o;
    }
    fs::path dir;
};

TEST_F(RuntimeTest, WritesOfAFrameAreCommittedAtItsEnd) {
    {
        eng::Runtime rt(opts());
        EXPECT_EQ(&eng::prefs(), &rt.prefs()) << "the runtime's save is the current store";
        rt.engine().createObject("w").AddComponent<Writer>();
        rt.frame();
        rt.frame();
        EXPECT_EQ(rt.prefs().pendingWrites(), 0u);
        // A fresh store on the same file sees the committed frames while the game still runs.
        auto other = eng::PrefStore::open(dir / "prefs.db");
        EXPECT_EQ(other->getInt("frame"), 2);
    }
    // The runtime has been destroyed by now, so this shows that closing it leaves the committed
    // value as it was.
    auto reopened = eng::PrefStore::open(dir / "prefs.db");
    EXPECT_EQ(reopened->getInt("frame"), 2);
}

TEST_F(RuntimeTest, GoingToTheBackgroundCommitsAtOnce) {
    eng::Runtime rt(opts());
    rt.prefs().setInt("TotalCash", 900);
    rt.applicationPause(true);
    // No frame has run since the write, so it is the pause itself that commits.
    EXPECT_EQ(rt.prefs().pendingWrites(), 0u);
    EXPECT_EQ(eng::PrefStore::open(dir / "prefs.db")->getInt("TotalCash"), 900);
}

TEST_F(RuntimeTest, ACorruptSaveStartsFromDefaultsWithAMessage) {
    // The broken file is written before there is a runtime to make the folder, so the test makes
    // it.
    fs::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir / "prefs.db").c_str(), "wb");
        std::fputs("this is not a database, not even close to one........", f);
        std::fclose(f);
    }
    std::vector<std::string> warnings;
    eng::Log::setConsole(false);
    // The sink refers to the local `warnings`, so it is removed before the test ends.
    int id = eng::Log::addSink([&](eng::LogLevel l, std::string_view s) {
        if (l == eng::LogLevel::Warning) warnings.emplace_back(s);
    });
    {
        eng::Runtime rt(opts());
        EXPECT_EQ(rt.prefs().getInt("TotalCash", 0), 0);
        rt.prefs().setInt("TotalCash", 10);
        rt.frame();
    }
    eng::Log::removeSink(id);
    eng::Log::setConsole(true);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("corrupt"), std::string::npos) << warnings[0];
    // The new save must be at the usual path and take writes, or the 10 would be gone at the next
    // start.
    EXPECT_EQ(eng::PrefStore::open(dir / "prefs.db")->getInt("TotalCash"), 10);
}

// Another program holds the save's write lock for a while: the frames go on, reads see the progress,
// the log says once that it waits and once that it landed; held again until the end, the end says
// what was lost.
TEST_F(RuntimeTest, AHeldSaveKeepsProgressInMemoryAndSaysSo) {
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    eng::Log::setConsole(false);
    int id = eng::Log::addSink([&](eng::LogLevel l, std::string_view s) {
        if (l != eng::LogLevel::Info) lines.emplace_back(l, s);
    });
    // Counts over the whole test, so later expectations include the earlier messages: the second
    // wait makes the count 2, not 1.
    auto count = [&](eng::LogLevel level, const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.first == level && l.second.find(text) != std::string::npos;
        });
    };
    {
        eng::Runtime rt(opts());
        rt.frame();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write; a plain BEGIN would
        // leave the file free until its first one.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        rt.engine().createObject("w").AddComponent<Writer>();
        // Each of the 30 frames fails to commit, yet the warning may come only once.
        for (int n = 0; n < 30; ++n) rt.frame();
        EXPECT_EQ(rt.prefs().getInt("frame"), 30);
        EXPECT_EQ(count(eng::LogLevel::Warning, "is held by another program"), 1);
        EXPECT_FALSE(rt.saveNotice().empty());

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        // The 31st Update writes 31, and this first frame after the release commits it along with
        // what had waited.
        rt.frame();
        EXPECT_EQ(rt.prefs().pendingWrites(), 0u);
        EXPECT_EQ(count(eng::LogLevel::Warning, "is written again"), 1);
        EXPECT_TRUE(rt.saveNotice().empty());
        EXPECT_EQ(eng::PrefStore::open(dir / "prefs.db")->getInt("frame"), 31);

        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        rt.frame();
        // The frame above left "frame" unwritten at 32; this key is the second change, hence the
        // "2 changes" in the message below.
        rt.prefs().setString("UnlockLevelModeString", "UnlockLevelMode1");
        EXPECT_FALSE(rt.closeSave());
        // The lock is let go only after closeSave has given up. The runtime's destructor runs
        // later with the file free and must not report the loss again, as the last check confirms.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(count(eng::LogLevel::Warning, "is held by another program"), 2) << "a new wait is told";
        ASSERT_EQ(count(eng::LogLevel::Error, "could not be written before the game ended"), 1);
        EXPECT_EQ(
            count(eng::LogLevel::Error, "2 changes of this session are lost: UnlockLevelModeString, frame."),
            1);
    }
    eng::Log::removeSink(id);
    eng::Log::setConsole(true);
    EXPECT_EQ(count(eng::LogLevel::Error, "lost"), 1) << "the end is reported once";
}

}  // namespace
