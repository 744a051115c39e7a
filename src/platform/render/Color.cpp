/*
 * Turns hex strings and colour names into float colours, and interpolates or widens existing ones.
 * Text that cannot be read gives an empty optional, so callers choose their own default.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng::render {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::fromHex(std::string_view hex) {
    // One leading # is optional. Only 3, 6 or 8 digits pass, which also keeps the writes within d.
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    int n = static_cast<int>(hex.size());
    if (n != 3 && n != 6 && n != 8) return std::nullopt;
    int d[8];
    for (int i = 0; i < n; ++i)
        if ((d[i] = hexDigit(hex[i])) < 0) return std::nullopt;
    // A single digit over 15 equals that digit doubled over 255: 8/15 and 0x88/255 are both about
    // 0.533.
    if (n == 3) return Color(d[0] / 15.f, d[1] / 15.f, d[2] / 15.f, 1.f);
    auto byte = [&](int i) { return (d[i] * 16 + d[i + 1]) / 255.f; };
    // Pairs start at even positions, so "80" gives 128/255. Alpha is 1 unless eight digits supply
    // it.
    return Color(byte(0), byte(2), byte(4), n == 8 ? byte(6) : 1.f);
}

std::optional<Color> Color::fromName(std::string_view name) {
    struct Named {
        std::string_view name;
        Color c;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"navy", {0, 0, 0.5f, 1}},
    };
    std::string lower(name);
    // Matching ignores case but not spaces. The unsigned char parameter matters because tolower is
    // undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    for (const auto& n : kNames)
        if (n.name == lower) return n.c;
    return std::nullopt;
}

Color Color::lerp(Color a, Color b, float t) {
    // Clamping keeps the result between the two colours: t of 1.5 returns b.
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color toColor(Color32 c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

}  // namespace eng::render
