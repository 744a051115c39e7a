// The pictures of the game's screens: the documentation's script plays each screen's scenario in a
// hidden window and saves what it shows. Each picture must show something (not one flat colour,
// not a cleared frame) and each must differ from the others (a scenario that stalls on the wrong
// screen, or a renderer that draws the same frame whatever the scene, fails here).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/Downscale.h"
#include "platform/render/Texture.h"

using eng::render::Color32;
using eng::render::Image;

namespace {

struct PictureStats {
    size_t colours = 0;     // distinct RGB values
    double lumaStdDev = 0;  // of the brightness, 0..255
};

// Makes one pass, collecting the colours in a set and the sums of brightness and squared
// brightness, then takes the deviation as the root of the mean square minus the squared mean. Half
// black and half white gives a mean of 127.5 and a mean square of 32512.5, so the deviation is
// sqrt(32512.5 - 16256.25) = 127.5.
PictureStats statsOf(const Image& img) {
    std::set<uint32_t> colours;
    double sum = 0, sumSq = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color32 c = img.pixel(x, y);
            // Packs the channels into separate bytes so that different colours never share a key.
            // Alpha is left out, so pixels differing only in it count as one colour.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            // The weights add up to 1, which keeps the brightness in 0..255 like the channels.
            double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += l;
            sumSq += l * l;
        }
    const double n = double(img.width()) * double(img.height());
    const double mean = sum / n;
    // On a flat picture rounding can push the difference slightly below zero, and its square root
    // would be NaN; the clamp makes it 0.
    return {colours.size(), std::sqrt(std::max(0.0, sumSq / n - mean * mean))};
}

// Mean over the pixels of the mean absolute difference of the colour channels, 0..255.
double meanAbsDiff(const Image& a, const Image& b) {
    // The loops take their bounds from the first picture, so both must have the same size; the
    // caller asserts the size of each picture before comparing.
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.pixel(x, y), q = b.pixel(x, y);
            // The channels widen to int before the subtraction, so a negative difference does not
            // wrap.
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return total / (3.0 * double(a.width()) * double(a.height()));
}

// A picture shows a screen when it has text, edges and shading (many colours) and is not one
// colour with a few specks (the brightness varies).
constexpr size_t kMinColours = 64;
constexpr double kMinLumaStdDev = 12;
// Two screens differ when their pixels differ this much on average.
constexpr double kMinDifference = 12;

// Both conditions are needed: two flat halves vary strongly in brightness but have only 2 colours,
// while a faint gradient can have many colours and hardly any variation.
bool showsSomething(const PictureStats& s) {
    return s.colours >= kMinColours && s.lumaStdDev >= kMinLumaStdDev;
}

// Looks for an executable of this name in each PATH directory, in order, without starting
// anything. An unset PATH counts as not found.
bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    // For "/a:/b" the segments start at 0 and 3; the last one ends at the string's size, 5, so
    // start becomes 6 and the loop ends. Start may equal the size after a trailing colon, which
    // yields an empty segment that is skipped below.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::filesystem::path dir = p.substr(start, end - start);
        if (!dir.empty() && ::access((dir / program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Builds a test picture by asking colourAt for each pixel, so a case can state its pattern as a
// formula of x and y.
Image filled(int w, int h, auto colourAt) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, colourAt(x, y));
    return img;
}

}  // namespace

TEST(Downscale, AveragesTheSourceAreaEachPixelCovers) {
    struct Case {
        const char* what;
        Image src;
        int w, h;
        std::vector<uint8_t> expectRed;  // row by row, bottom first
    };
    const Case cases[] = {
        {"halves: pairs of black and white average to grey",
         filled(4, 2,
                [](int x, int) {
                    // Each output pixel covers one 0 and one 255; their mean of 127.5 is expected
                    // to round up to 128.
                    return Color32{uint8_t(x % 2 ? 255 : 0), 0, 0, 255};
                }),
         2,
         1,
         {128, 128}},
        {"thirds: the middle pixel is split between both outputs",
         filled(3, 1,
                [](int x, int) {
                    // The reds are 0, 90 and 180, and each output covers 1.5 source pixels: (0 +
                    // 45) / 1.5 = 30 and (45 + 180) / 1.5 = 150.
                    return Color32{uint8_t(90 * x), 0, 0, 255};
                }),
         2,
         1,
         {30, 150}},
        {"rows stay in order",
         filled(2, 4,
                [](int, int y) {
                    // The two halves differ so that a flipped result, {200, 10}, would be caught.
                    return Color32{uint8_t(y < 2 ? 10 : 200), 0, 0, 255};
                }),
         1,
         2,
         {10, 200}},
        {"a larger size leaves the picture as it is",
         filled(2, 1,
                [](int x, int) {
                    return Color32{uint8_t(x * 100), 0, 0, 255};
                }),
         4,
         2,
         {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image out = sniper::downscale(c.src, c.w, c.h);
        std::vector<uint8_t> red;
        // Walks the size that came back, not the one asked for: in the last case 4 x 2 is
        // requested and the 2 x 1 source must return, so the list has two entries.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) red.push_back(out.pixel(x, y).r);
        EXPECT_EQ(red, c.expectRed);
    }
}

TEST(Downscale, KeepsAFlatColourFlatAtTheScreenshotSize) {
    const Color32 blue{40, 70, 120, 255};
    // The scale is 4/3 both ways, so output pixels cover fractions of source pixels. If the
    // weights did not add up to one, the flat colour would shift.
    Image out = sniper::downscale(Image(1280, 720, blue), 960, 540);
    ASSERT_EQ(out.width(), 960);
    ASSERT_EQ(out.height(), 540);
    // The coverage pattern repeats every 3 output pixels, and steps of 7 still land on each of its
    // phases.
    for (int y = 0; y < out.height(); y += 7)
        for (int x = 0; x < out.width(); x += 7) ASSERT_EQ(out.pixel(x, y), blue) << x << "," << y;
}

TEST(ScreenPictures, TheCheckTellsAScreenFromAnEmptyFrame) {
    struct Case {
        const char* what;
        Image img;
        bool screen;
    };
    const Case cases[] = {
        {"one colour", Image(96, 54, {30, 50, 90, 255}), false},
        {"a flat colour with a few specks",
         filled(96, 54,
                [](int x, int y) {
                    // The diagonal holds 54 different colours, and black makes 55, below the 64
                    // required. Its brightness deviation is about 16, above the limit, so only the
                    // colour count rejects this picture.
                    return x == y ? Color32{uint8_t(x), 255, 0, 255} : Color32{0, 0, 0, 255};
                }),
         false},
        {"two flat halves",
         filled(96, 54,
                [](int x, int) {
                    return x < 48 ? Color32{0, 0, 0, 255} : Color32{255, 255, 255, 255};
                }),
         false},
        {"shading and detail",
         filled(96, 54,
                [](int x, int y) {
                    // Red and green alone identify x and y, so all 5184 pixels differ in colour.
                    return Color32{uint8_t(x * 2), uint8_t(y * 4), uint8_t((x * y) % 256), 255};
                }),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(showsSomething(statsOf(c.img)), c.screen) << c.what;
}

TEST(ScreenPictures, EachScreenShowsSomethingAndDiffersFromTheOthers) {
    if (!std::getenv("DISPLAY") && !onPath("xvfb-run"))
        GTEST_SKIP() << "no display and no xvfb-run to make one";
    // Each name is both an argument to the script and the stem of the PNG it is expected to write,
    // so a new entry needs a scenario of that name there.
    const std::vector<std::string> names = {
        "menu",           "mode",  "level_list", "weapons",       "hud",          "fail",
        "level_complete", "scope", "scope_city", "scope_newcity", "flyover_snow", "flyover_newcity"};
    const auto dir =
        std::filesystem::temp_directory_path() / ("sniper-screens-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so an old picture cannot
    // stand in for one the script did not write.
    std::filesystem::remove_all(dir);
    // The variable set in front of the command reaches the script and the game it starts, and
    // turns off leak detection there if they are built with AddressSanitizer.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 bash " + std::string(SNIPER_SOURCE_DIR) +
                      "/tools/screens.sh --out " + dir.string() + " --sniper " + SNIPER_BINARY_DIR +
                      "/app/sniper";
    for (const auto& n : names) cmd += " " + n;
    // Only standard output is discarded, so the script's error messages still appear next to a
    // failure.
    ASSERT_EQ(std::system((cmd + " > /dev/null").c_str()), 0) << cmd;

    std::vector<Image> pictures;
    for (const auto& n : names) {
        Image img = Image::load(dir / (n + ".png"));
        ASSERT_EQ(img.width(), 1170) << n << ": a 19.5:9 phone's screen, shrunk";
        ASSERT_EQ(img.height(), 540) << n;
        PictureStats s = statsOf(img);
        // A weak picture does not stop the loop, so one run reports every such screen along with
        // its figures.
        EXPECT_TRUE(showsSomething(s))
            << n << ": " << s.colours << " colours, brightness deviation " << s.lumaStdDev;
        std::printf("%s: %zu colours, brightness deviation %.1f\n", n.c_str(), s.colours, s.lumaStdDev);
        pictures.push_back(std::move(img));
    }
    // Compares each unordered pair once: 12 screens make 12 x 11 / 2 = 66 comparisons.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            double d = meanAbsDiff(pictures[i], pictures[j]);
            std::printf("%s / %s: %.1f\n", names[i].c_str(), names[j].c_str(), d);
            EXPECT_GT(d, kMinDifference) << names[i] << " and " << names[j] << " look the same";
        }
    // Reached only when no ASSERT has failed; after one, the pictures stay in the temporary
    // directory.
    std::filesystem::remove_all(dir);
}
