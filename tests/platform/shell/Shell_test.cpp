/*
 * Checks which addresses openURL accepts, how they reach the opener, and how quit and the
 * application identifier work. Accepted addresses go to the current opener: a recorder that keeps
 * them in memory, or a SystemOpener that starts a program. The tests point that program at a small
 * script which writes down the arguments it got. Refusals and failures are read from the log
 * through Warnings.
 */
#include "platform/shell/Shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace eng;
using namespace eng::os;
namespace fs = std::filesystem;

namespace {

// Captures warnings for as long as it lives and keeps them off the console. The sink holds a
// pointer to this object, so it must stay where it was built and not be copied.
struct Warnings {
    std::vector<std::string> lines;
    int id;
    Warnings() {
        Log::setConsole(false);
        id = Log::addSink([this](LogLevel l, std::string_view s) {
            if (l == LogLevel::Warning) lines.emplace_back(s);
        });
    }
    ~Warnings() {
        Log::removeSink(id);
        Log::setConsole(true);
    }
};

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recordingOpener().opened.clear();
        // The process id keeps test processes running side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("shell_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Tests install openers that are locals, so the global pointer must not outlast them.
        setUrlOpener(nullptr);
        fs::remove_all(dir);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A stand-in for xdg-open that writes its argument count and each argument to files.
    fs::path fakeOpener() {
        fs::path script = dir / "opener";
        // The stream is a temporary and closes at the end of this statement; a script still open
        // for writing could not be executed. printf adds no newline, so the files hold exactly the
        // argument count and the first argument.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s' \"$#\" > '" << (dir / "argc").string() << "'\n"
                              << "printf '%s' \"$1\" > '" << (dir / "argv1").string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    fs::path dir;
};

TEST_F(ShellTest, OnlyWebAndStoreSchemesAreOpened) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // The upper-case entry shows that the scheme is compared without regard to case. The refused
    // ones cover other schemes, missing parts, option-like text and a line break.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.example.game", true},
        {"store://apps/123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"-h", false},  // would read as an option of the opener
        {"--help https://example.com", false},
        {"example.com", false},
        {"://nothing", false},
        {"https:", false},
        {"", false},
        {"https://example.com/\nsecond line", false},
        {"1http://x", false},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so the count of warnings starts at zero.
        Warnings w;
        recordingOpener().opened.clear();
        EXPECT_EQ(openURL(c.address), c.allowed) << c.address;
        if (c.allowed) {
            EXPECT_EQ(recordingOpener().opened, (std::vector<std::string>{c.address}));
            EXPECT_TRUE(w.lines.empty());
        } else {
            EXPECT_TRUE(recordingOpener().opened.empty()) << c.address;
            ASSERT_EQ(w.lines.size(), 1u) << c.address;
            EXPECT_NE(w.lines[0].find("openURL refused"), std::string::npos);
            // Matters for the address with a line break in it, which must not split the log entry
            // in two.
            EXPECT_EQ(w.lines[0].find('\n'), std::string::npos) << "one line";
        }
    }
}

// Shell metacharacters, quotes and a command substitution that would delete a file and create one
// if anything interpreted the address.
std::string hostile(const fs::path& dir) {
    const std::string victim = (dir / "victim").string();
    const std::string pwned = (dir / "pwned").string();
    // Spaces, quotes and a trailing backslash are included so that splitting or unescaping would
    // also change the text the tests compare.
    return "https://example.com/a?b=1; rm -rf " + victim + " ; touch " + pwned +
           " && echo 'x' \"y\" $(touch " + pwned + ") `touch " + pwned + "` | cat > " + pwned + " & \\";
}

TEST_F(ShellTest, RecorderKeepsTheAddressExactly) {
    const std::string address = hostile(dir);
    ASSERT_TRUE(openURL(address));
    EXPECT_EQ(recordingOpener().opened, (std::vector<std::string>{address}));
}

TEST_F(ShellTest, SystemOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    // The file has to exist beforehand, or finding it afterwards would prove nothing.
    std::ofstream(dir / "victim") << "still here";
    SystemOpener opener(fakeOpener().string());
    setUrlOpener(&opener);
    const std::string address = hostile(dir);
    ASSERT_TRUE(openURL(address));
    // Waits for the started program to end; the files read below are written by it and might
    // otherwise be incomplete.
    opener.reap(true);
    EXPECT_EQ(opener.running(), 0u);
    // The address contains spaces, so any splitting into words would give a count above one.
    EXPECT_EQ(read(dir / "argc"), "1");
    EXPECT_EQ(read(dir / "argv1"), address);
    EXPECT_TRUE(fs::exists(dir / "victim"));
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(ShellTest, SystemOpenerReportsAMissingProgram) {
    Warnings w;
    // The path lies in the test's own directory, where no such file was created, so starting it
    // must fail.
    SystemOpener opener((dir / "no-such-opener").string());
    setUrlOpener(&opener);
    EXPECT_FALSE(openURL("https://example.com"));
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_NE(w.lines[0].find("no-such-opener"), std::string::npos);
}

TEST_F(ShellTest, QuitGoesThroughTheEngineAndTheIdentifierComesFromConfiguration) {
    Engine e;
    // quit takes no engine and acts on the current one, so this one has to be made current first.
    e.makeCurrent();
    int quits = 0;
    e.quitHooks().add([&] { ++quits; });
    quit();
    EXPECT_TRUE(e.quitRequested());
    EXPECT_EQ(quits, 1);

    setApplicationIdentifier("com.example.sniper");
    EXPECT_EQ(applicationIdentifier(), "com.example.sniper");
    setApplicationIdentifier("");
}

}  // namespace
