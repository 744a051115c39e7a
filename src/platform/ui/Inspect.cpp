#include "platform/ui/Inspect.h"

#include "platform/ui/Text.h"

namespace eng::ui {

void registerInspectors() {
    Inspectors::add(typeid(Text), [](const Component& c) { return nlohmann::json(static_cast<const Text&>(c).text); });
}

}  // namespace eng::ui
