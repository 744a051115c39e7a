#pragma once
// Each screen reports a view to analytics as it opens: a ScreenViewLogger on the object that is the
// screen, under the screen's name.
#include <initializer_list>
#include <string_view>
#include <utility>

namespace eng {
class GameObject;
}

namespace game::content {

void logScreenViews(std::initializer_list<std::pair<eng::GameObject*, std::string_view>> screens);

}  // namespace game::content
