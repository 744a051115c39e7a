/*
 * Gives a surface material its printable name and exposes the material field to reflection.
 */
#include "effects/MaterialType.h"

#include <array>

namespace game::effects {

std::string_view materialTypeName(MaterialTypeEnum t) {
    // Indexed by the enum's value, so both must keep the same order.
    static constexpr std::array<std::string_view, 10> kNames{
        "Plaster", "Metall", "Folliage", "Rock", "Wood", "Brick", "Concrete", "Dirt", "Glass", "Water"};
    auto i = static_cast<size_t>(t);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

void MaterialType::reflect(eng::TypeBuilder<MaterialType>& b) {
    b.field("TypeOfMaterial", &MaterialType::TypeOfMaterial);
}

}  // namespace game::effects
