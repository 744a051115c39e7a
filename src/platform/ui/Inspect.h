#pragma once

namespace eng::ui {
// How widgets read in the inspector and the scenario trace: a text shows its text, an image whether
// it is enabled, a slider its value, a toggle whether it is on.
void registerInspectors();
}  // namespace eng::ui
