/*
 * Registers the UI's component types in a single call; a new widget type has to join this list to
 * be registered along with them.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace eng::ui {

void registerUiTypes() {
    eng::registerTypes<Graphic, Selectable, Canvas, GraphicRaycaster, RawImage, Image, RectPlacement, Toggle,
                       Slider, Button, Text, KeepClear>();
}

}  // namespace eng::ui
