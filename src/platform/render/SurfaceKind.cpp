/*
 * Maps surface kinds to their names and back through one table indexed by the enum's value.
 */
#include "platform/render/SurfaceKind.h"

#include <array>

namespace eng::render {

namespace {
// Entries follow the enum's order. A kind added there without a name here leaves a null pointer,
// which surfaceKindFromName would compare against.
constexpr std::array<const char*, kSurfaceKindCount> kNames = {
    "Plain", "Snow", "Asphalt", "Road",    "Pavement", "Concrete", "Brick", "Plaster", "Metal", "Paint",
    "Glass", "Wood", "Water",   "Foliage", "Rock",     "Dirt",     "Skin",  "Cloth",   "Rubber"};
}  // namespace

const char* surfaceKindName(SurfaceKind k) {
    const int i = int(k);
    return i >= 0 && i < kSurfaceKindCount ? kNames[size_t(i)] : "?";
}

std::optional<SurfaceKind> surfaceKindFromName(std::string_view name) {
    for (int i = 0; i < kSurfaceKindCount; ++i)
        if (name == kNames[size_t(i)]) return SurfaceKind(i);
    return std::nullopt;
}

}  // namespace eng::render
