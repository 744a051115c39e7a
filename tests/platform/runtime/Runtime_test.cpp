#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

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
    auto reopened = eng::PrefStore::open(dir / "prefs.db");
    EXPECT_EQ(reopened->getInt("frame"), 2);
}

TEST_F(RuntimeTest, GoingToTheBackgroundCommitsAtOnce) {
    eng::Runtime rt(opts());
    rt.prefs().setInt("TotalCash", 900);
    rt.applicationPause(true);
    EXPECT_EQ(rt.prefs().pendingWrites(), 0u);
    EXPECT_EQ(eng::PrefStore::open(dir / "prefs.db")->getInt("TotalCash"), 900);
}

TEST_F(RuntimeTest, ACorruptSaveStartsFromDefaultsWithAMessage) {
    fs::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir / "prefs.db").c_str(), "wb");
        std::fputs("this is not a database, not even close to one........", f);
        std::fclose(f);
    }
    std::vector<std::string> warnings;
    eng::Log::setConsole(false);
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
    EXPECT_EQ(eng::PrefStore::open(dir / "prefs.db")->getInt("TotalCash"), 10);
}

}  // namespace
