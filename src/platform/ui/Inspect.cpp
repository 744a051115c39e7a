/*
 * Registers, for each widget type, a function that turns a component into JSON. The static casts
 * check nothing at run time, so the typeid of an entry and the type its function casts to must be
 * changed together.
 */
#include "platform/ui/Inspect.h"

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng::ui {

void registerInspectors() {
    Inspectors::add(typeid(Text),
                    [](const Component& c) { return nlohmann::json(static_cast<const Text&>(c).text); });
    Inspectors::add(typeid(Image), [](const Component& c) { return nlohmann::json(c.enabled()); });
    Inspectors::add(typeid(RawImage), [](const Component& c) { return nlohmann::json(c.enabled()); });
    Inspectors::add(typeid(Slider),
                    [](const Component& c) { return nlohmann::json(static_cast<const Slider&>(c).value()); });
    Inspectors::add(typeid(Toggle),
                    [](const Component& c) { return nlohmann::json(static_cast<const Toggle&>(c).isOn()); });
    // Enabled and interactable are reported apart because they are separate flags: a button can be
    // enabled and still not interactable.
    Inspectors::add(typeid(Button), [](const Component& c) {
        return nlohmann::json{{"object", c.gameObject().name},
                              {"enabled", c.enabled()},
                              {"interactable", static_cast<const Button&>(c).interactable}};
    });
}

}  // namespace eng::ui
