#pragma once
// Taps on the widgets, as the player's finger delivers them: the window turns touches into taps,
// the scenario runner presses buttons by name.
//
// A tap goes to the topmost widget under it that catches taps (a graphic with raycastTarget, or a
// selectable without a graphic of its own): canvases in increasing sortingOrder, and within a
// canvas later-drawn objects (later siblings, children over parents) on top. Only active objects,
// enabled components and canvases with an enabled GraphicRaycaster count. The tap then goes to the
// nearest enabled selectable at or above that widget; if it is not interactable, or there is none,
// the tap is swallowed. World-space canvases are not tapped (they need a camera's projection).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Selectable.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::ui {

// The selectable a tap at that point (screen pixels from the bottom-left) would reach, or null.
Selectable* hitTest(Vec2 screenPoint);
// Something drawn over every canvas (an ad's own view) that takes the taps it covers: while the
// function says true for a point, no widget there is reached. One at a time; empty removes it.
void setTapCover(std::function<bool(Vec2)> covers);
// Delivers a tap there; returns what received it.
Selectable* tap(Vec2 screenPoint);

// Why a tap on this object's button or toggle could not reach it now, or nothing when it could.
std::optional<std::string> whyNotPressable(const GameObject& go);
// Presses the object's button (or flips its toggle) as a tap would; false, and nothing happens,
// when whyNotPressable has a reason.
bool press(GameObject& go);
// Presses the button on the active object with that name; the error says why it could not.
std::optional<std::string> pressByName(std::string_view name);

// Checks the wiring of every button, slider and toggle of the engine (active or not) and reports
// each entry that does not resolve as an error line. Runs after every scene load.
std::vector<std::string> checkWiring(Engine& e);
std::vector<std::string> checkWiring();
// Makes the engine check the wiring after every scene load (widgets do this when created).
void install(Engine& e);

}  // namespace eng::ui
