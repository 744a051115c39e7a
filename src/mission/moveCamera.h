#pragma once
// The fly-over camera of the level cutscene. When enabled it starts at the level's entry of
// `initialPoint` and glides to the position of its entry of `ReachPoint` in `movespeed` seconds. In
// mode 3 a camera with `isPlayThisAnim` also turns about the vertical axis to a heading, starting
// 2 s in: the heading and the turn time are fixed per level of that mode (other levels keep
// `rotationValue` and `animationTime`). Disabling pauses both where they are.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class moveCamera : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "moveCamera";

    std::vector<eng::ObjRef> ReachPoint;    // per level index: where the fly-over ends
    std::vector<eng::ObjRef> initialPoint;  // per level index: where it starts
    float movespeed = 4;                    // the fly-over's duration, seconds
    float Rotspeed = 0;                     // unused
    eng::ObjRef skipbutton;                 // unused
    bool isonce = false;
    bool isPlayThisAnim = false;
    float rotationValue = 0;  // heading of the turn, degrees
    float animationTime = 0;  // duration of the turn, seconds

    static constexpr float kTurnDelay = 2.f;

    struct Turn {
        float heading, seconds;
    };
    // The mode-3 turn of a level index; none for the levels that keep the scene's values.
    static std::optional<Turn> modeThreeTurn(int level);

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(eng::TypeBuilder<moveCamera>& b) {
        b.field("movespeed", &moveCamera::movespeed)
            .field("Rotspeed", &moveCamera::Rotspeed)
            .field("isonce", &moveCamera::isonce)
            .field("isPlayThisAnim", &moveCamera::isPlayThisAnim)
            .field("rotationValue", &moveCamera::rotationValue)
            .field("animationTime", &moveCamera::animationTime)
            .ref("skipbutton", &moveCamera::skipbutton);
    }
};

}  // namespace game
