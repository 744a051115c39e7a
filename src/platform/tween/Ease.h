#pragma once
// The standard Penner easing curves. Every curve maps 0 to 0 and 1 to 1 exactly; back and elastic
// curves leave [0, 1] in between (overshoot), bounce stays inside.
#include <optional>
#include <string_view>

namespace eng::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased fraction for t in [0, 1]; t outside is clamped.
float evaluate(Ease e, float t);

// "OutBack" <-> Ease::OutBack, for scene data.
std::string_view easeName(Ease e);
std::optional<Ease> easeByName(std::string_view name);

}  // namespace eng::tween
