#include "platform/audio/SdlOutput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/Samples.h"

using namespace eng::audio;

namespace {

// SDL reads the driver from the environment when its audio starts.
struct DriverEnv {
    explicit DriverEnv(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverEnv() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlOutput, WithoutADeviceTheSourcesKeepTheSilentBackend) {
    // A driver that does not exist, and the dummy one that plays nothing.
    for (const char* driver : {"no-such-driver", "dummy"}) {
        DriverEnv env(driver);
        SdlOutput out;
        EXPECT_FALSE(out.open()) << driver;
        EXPECT_FALSE(out.isOpen());
        EXPECT_FALSE(out.error().empty());
        EXPECT_EQ(&backend(), &silentBackend());
        out.close();  // closing what never opened is harmless
    }
}

// SDL's disk driver plays into a file on its own thread: what the device thread mixed lands there.
TEST(SdlOutput, TheDeviceThreadPlaysTheMixerIntoTheDevice) {
    const auto file =
        std::filesystem::temp_directory_path() / ("sniper-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    DriverEnv env("disk");
    SdlOutput out;
    if (!out.open()) GTEST_SKIP() << "no disk audio driver: " << out.error();
    EXPECT_EQ(out.driver(), "disk");
    ASSERT_EQ(&backend(), out.mixer());
    const int rate = out.mixer()->sampleRate();
    ASSERT_TRUE(registerSamples("device_test",
                                Samples{rate, 1, std::vector<float>(static_cast<size_t>(rate), 0.5f)}));
    const VoiceId v = backend().start(AudioClip{"device_test", 1.f}, 1.f, 1.f, true);
    ASSERT_NE(v, 0u);
    // Wait until a few blocks reached the file (bounded, no timing asserted).
    for (int i = 0;
         i < 500 && (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 64 * 1024); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    out.close();
    EXPECT_EQ(&backend(), &silentBackend()) << "closing puts the silent backend back";
    std::ifstream in(file, std::ios::binary);
    std::vector<float> data;
    float x;
    while (in.read(reinterpret_cast<char*>(&x), sizeof x)) data.push_back(x);
    std::filesystem::remove(file);
    clearSamples();
    ASSERT_FALSE(data.empty());
    size_t loud = 0;
    for (float s : data) loud += s == 0.5f;
    EXPECT_GT(loud, data.size() / 2) << "the voice at its level on both channels";
}

}  // namespace
