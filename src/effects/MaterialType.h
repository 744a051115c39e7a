#pragma once
// Marks what a surface is made of, so impacts can pick their effect and sound.
#include <string_view>

#include "platform/core/Engine.h"

namespace game::effects {

enum class MaterialTypeEnum { Plaster, Metall, Folliage, Rock, Wood, Brick, Concrete, Dirt, Glass, Water };

std::string_view materialTypeName(MaterialTypeEnum t);

class MaterialType : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "MaterialType";
    MaterialTypeEnum TypeOfMaterial = MaterialTypeEnum::Plaster;

    static void reflect(eng::TypeBuilder<MaterialType>& b);
};

}  // namespace game::effects
