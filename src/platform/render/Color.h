#pragma once
// Colours: floating-point RGBA for materials and drawing, 8-bit RGBA for images.
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng::render {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float na) const { return {r, g, b, na}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // "#rgb", "#rrggbb" or "#rrggbbaa" (the '#' optional); nothing when malformed.
    static std::optional<Color> fromHex(std::string_view hex);
    // The few colour names rich text accepts ("red", "cyan", ...).
    static std::optional<Color> fromName(std::string_view name);
    static Color lerp(Color a, Color b, float t);
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

inline Color32 toColor32(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>((v < 0.f ? 0.f : v > 1.f ? 1.f : v) * 255.f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}
Color toColor(Color32 c);

}  // namespace eng::render
