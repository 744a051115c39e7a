#pragma once
// A marker on a fade object of the scenes; it has no behaviour of its own.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class fadeeffect1 : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "fadeeffect1";
    static void reflect(eng::TypeBuilder<fadeeffect1>&) {}
};

}  // namespace game
