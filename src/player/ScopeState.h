#pragma once
// What the aim controls read from the sniper-ballistics package: the scope's zoom level and its
// reset, the look-sensitivity multiplier, the look-input vector and bullet time. The package binds
// its values here with bindScope; until it does, the stand-in answers: no zoom, multiplier 1, no
// look input, and no ballistics system.
#include <functional>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

namespace game::player {

struct ScopeSource {
    std::function<int()> zoomLevel;                  // 0 = no zoom
    std::function<int(eng::GameObject&)> resetZoom;  // on the scope component of that object
    std::function<float()> lookSensitivity;          // the multiplier k
    std::function<eng::Vec2()> lookInput;            // this frame's look input
    std::function<bool()> ballisticsSystemExists;
    std::function<bool()> bulletTimeRunning;
};

// Members left empty keep the stand-in's answer.
void bindScope(ScopeSource source);

namespace scope {
int zoomLevel();
int resetZoom(eng::GameObject& scopeObject);  // the resulting zoom level
float lookSensitivity();
eng::Vec2 lookInput();
bool ballisticsSystemExists();
bool bulletTimeRunning();
}  // namespace scope

}  // namespace game::player
