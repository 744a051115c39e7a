#include "media/sound/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace game::sounds;

namespace {

bool isMusic(const eng::audio::AudioClip& c) {
    return &c == &kMenuMusic || &c == &kMissionMusic;
}

TEST(Sounds, TheSameNameAlwaysGivesTheSameSamplesWhateverWasMadeBefore) {
    const auto& all = catalogue();
    std::vector<eng::audio::Samples> first;
    for (const auto* c : all) first.push_back(synthesize(c->name));
    // Again, in the opposite order: no state carries from one sound to the next.
    for (size_t i = all.size(); i-- > 0;) {
        const auto again = synthesize(all[i]->name);
        EXPECT_EQ(again.channels, first[i].channels) << all[i]->name;
        EXPECT_TRUE(again.data == first[i].data) << all[i]->name;
    }
}

TEST(Sounds, EveryClipIsAudibleWithinFullScaleAndAsLongAsItsClipSays) {
    std::set<std::string> names;
    for (const auto* c : catalogue()) {
        SCOPED_TRACE(c->name);
        EXPECT_TRUE(names.insert(c->name).second) << "named twice";
        const auto s = synthesize(c->name);
        ASSERT_FALSE(s.data.empty());
        EXPECT_EQ(s.rate, kRate);
        EXPECT_NEAR(s.seconds(), c->length, 1e-4);
        float peak = 0;
        for (float x : s.data) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.f);
        // A one-shot ends on silence, so stopping at its end does not click.
        if (!isMusic(*c)) {
            EXPECT_EQ(s.data.back(), 0.f);
        }
    }
    EXPECT_TRUE(synthesize("no such sound").data.empty());
}

TEST(Sounds, TheMusicComesRoundWithoutASeam) {
    for (const auto* c : {&kMenuMusic, &kMissionMusic}) {
        SCOPED_TRACE(c->name);
        const auto s = synthesize(c->name);
        ASSERT_EQ(s.channels, 2);
        const size_t n = s.frames();
        for (size_t ch = 0; ch < 2; ++ch) {
            // The step from the last frame to the first is an ordinary one: no bigger than the
            // steps the loop takes from one frame to the next inside it, by a wide margin.
            std::vector<float> steps;
            for (size_t i = 1; i < n; ++i)
                steps.push_back(std::fabs(s.data[2 * i + ch] - s.data[2 * (i - 1) + ch]));
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100),
                             steps.end());
            const float p99 = steps[steps.size() * 99 / 100];
            const float seam = std::fabs(s.data[ch] - s.data[2 * (n - 1) + ch]);
            EXPECT_LE(seam, p99) << "channel " << ch;
            EXPECT_NE(s.data[ch], 0.f) << "the last bar rings on into the first";
        }
    }
}

}  // namespace
