#pragma once
// A press indicator: a text that reads "Click" while a control is held down.
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace game::effects {

class testt : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "testt";
    eng::Ref<eng::ui::Text> _text;

    void _down();
    void _up();

    static void reflect(eng::TypeBuilder<testt>& b);
};

}  // namespace game::effects
