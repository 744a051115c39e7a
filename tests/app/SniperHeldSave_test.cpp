// The real game while another program holds its save's write lock (tests/tools/prefs_locker): the
// game plays on, reads see its progress, it says once that the save is held and that progress is
// kept, and it either writes everything once the lock goes or says at the end what it could not.
#include <sqlite3.h>

#include "platform/prefs/PrefStore.h"
#include "support/SniperProgram.h"

namespace {

using nlohmann::json;
using testsupport::Child;
using testsupport::logged;
using testsupport::occurrences;

class SniperHeldSave : public testsupport::SniperProgramTest {
  protected:
    void SetUp() override {
        SniperProgramTest::SetUp();
        auto s = eng::PrefStore::open(save());
        s->setInt("TotalCash", 7);
    }
    // The other program, holding the lock from its "locked" report until its input closes.
    std::unique_ptr<Child> lock() {
        auto c = std::make_unique<Child>(std::vector<std::string>{PREFS_LOCKER, save().string()});
        EXPECT_TRUE(c->waitForLine("locked", std::chrono::seconds(20))) << c->err();
        return c;
    }
    std::unique_ptr<Child> startGame(const json& steps) {
        return std::make_unique<Child>(std::vector<std::string>{
            testsupport::sniperPath(), "scenario", scenario(steps), "--data-dir", data.string()});
    }
};

const char* const kHeld = "is held by another program; progress is kept in memory";
const char* const kWrittenAgain = "is written again";
const char* const kLost = "could not be written before the game ended";

TEST_F(SniperHeldSave, HeldForTheWholeRunTheGamePlaysOnAndSaysWhatWasNotSaved) {
    auto locker = lock();
    auto game = startGame(json::parse(R"([
        {"pref": {"key": "TotalCash", "int": 1234}}, {"frames": 120},
        {"get": {"pref": "TotalCash"}},
        {"load": "MainMenu"}, {"pref": {"key": "Volume", "float": 0.5}}, {"wait": 2.0},
        {"get": {"pref": "Volume"}}
    ])"));
    const int status = game->wait();
    locker->closeInput();
    EXPECT_EQ(locker->wait(), 0);

    EXPECT_EQ(status, 0) << "nothing else failed: the run itself went as asked";
    const std::string& out = game->out();
    auto gets = testsupport::traceLines(out);
    std::vector<json> values;
    for (const auto& l : gets)
        if (l.contains("get")) values.push_back(l["value"]);
    ASSERT_EQ(values.size(), 2u) << out;
    EXPECT_EQ(values[0], 1234) << "the game reads its own progress while the save is held";
    EXPECT_EQ(values[1], 0.5);
    ASSERT_EQ(logged(out, "warning", kHeld).size(), 1u) << "told once, not every frame";
    auto lost = logged(out, "error", kLost);
    ASSERT_EQ(lost.size(), 1u) << out;
    EXPECT_NE(lost[0].find("TotalCash"), std::string::npos) << lost[0];
    EXPECT_NE(lost[0].find("Volume"), std::string::npos) << lost[0];
    EXPECT_EQ(logged(out, "warning", kWrittenAgain).size(), 0u);
    EXPECT_EQ(occurrences(game->err(), kHeld), 1u) << game->err();
    EXPECT_EQ(occurrences(game->err(), kLost), 1u) << game->err();

    // The save is exactly as the other program left it: nothing half-written.
    auto s = eng::PrefStore::open(save());
    EXPECT_TRUE(s->openMessage().empty()) << s->openMessage();
    EXPECT_EQ(s->getInt("TotalCash"), 7);
    EXPECT_FALSE(s->hasKey("Volume"));
}

TEST_F(SniperHeldSave, HeldForPartOfTheRunEveryWriteLandsOnceTheLockGoes) {
    auto locker = lock();
    // Long enough that the lock goes while the game still runs.
    auto game = startGame(json::parse(R"([
        {"pref": {"key": "TotalCash", "int": 4321}}, {"frames": 10},
        {"wait": 120},
        {"pref": {"key": "Volume", "float": 0.75}}, {"frames": 10},
        {"get": {"pref": "TotalCash"}}
    ])"));
    auto held = game->waitForLine(kHeld, std::chrono::seconds(60));
    EXPECT_TRUE(held) << game->out() << game->err();
    locker->closeInput();
    EXPECT_EQ(locker->wait(), 0);
    auto landed = game->waitForLine(kWrittenAgain, std::chrono::seconds(60));
    EXPECT_EQ(game->wait(), 0);

    const std::string& out = game->out();
    ASSERT_TRUE(landed) << out;
    EXPECT_EQ(logged(out, "warning", kHeld).size(), 1u);
    EXPECT_EQ(logged(out, "warning", kWrittenAgain).size(), 1u);
    EXPECT_EQ(logged(out, "error", "").size(), 0u) << out;
    EXPECT_EQ(occurrences(game->err(), kWrittenAgain), 1u) << game->err();
    // The progress landed while the game ran, before its last step.
    const double landedAt = json::parse(*landed)["t"].get<double>();
    EXPECT_LT(landedAt, testsupport::traceLines(out).back()["t"].get<double>());

    auto s = eng::PrefStore::open(save());
    EXPECT_EQ(s->getInt("TotalCash"), 4321);
    EXPECT_EQ(s->getFloat("Volume"), 0.75f);
}

}  // namespace
