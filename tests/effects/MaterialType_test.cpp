/*
 * Pins each surface material to its integer value and its name.
 */
#include "effects/MaterialType.h"

#include <gtest/gtest.h>

namespace {

using game::effects::MaterialTypeEnum;

// The order is stored in scene data as an integer, so it must not move.
TEST(MaterialType, EnumerationOrderIsStable) {
    const std::pair<MaterialTypeEnum, std::string_view> table[] = {
        {MaterialTypeEnum::Plaster, "Plaster"},   {MaterialTypeEnum::Metall, "Metall"},
        {MaterialTypeEnum::Folliage, "Folliage"}, {MaterialTypeEnum::Rock, "Rock"},
        {MaterialTypeEnum::Wood, "Wood"},         {MaterialTypeEnum::Brick, "Brick"},
        {MaterialTypeEnum::Concrete, "Concrete"}, {MaterialTypeEnum::Dirt, "Dirt"},
        {MaterialTypeEnum::Glass, "Glass"},       {MaterialTypeEnum::Water, "Water"}};
    int i = 0;
    for (auto [value, name] : table) {
        // The counter follows the table's order, so the rows must stay sorted by value: Plaster is
        // 0 and Water is 9. A material inserted in the middle would shift all those after it and
        // fail here.
        EXPECT_EQ(static_cast<int>(value), i++) << name;
        EXPECT_EQ(game::effects::materialTypeName(value), name);
    }
    // 10 is one past Water, so this covers a value outside the table.
    EXPECT_EQ(game::effects::materialTypeName(static_cast<MaterialTypeEnum>(10)), "");
}

}  // namespace
