#pragma once

namespace eng::ui {
// How widgets read in the inspector and the scenario trace: a text shows its text.
void registerInspectors();
}  // namespace eng::ui
