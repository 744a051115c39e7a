#pragma once
// A panel that slides in from one screen edge each time it is enabled, closing a fixed fraction of
// the remaining distance every frame; CloseWindow sends a vertically sliding panel up off screen.
#include "platform/core/Engine.h"

namespace game {

class slidein : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "slidein";
    enum SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

    SlideType slideType = FromBottom;
    eng::ObjRef rectObject;      // the component's own object
    eng::Vec2 anchoredPosition;  // resting place
    eng::Vec2 startingPosition;  // current animated place
    float smooth = 0.1f;
    eng::Vec2 tempPosition;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OpenWindow();
    void CloseWindow();

    static void reflect(eng::TypeBuilder<slidein>& b) {
        b.op("OpenWindow", &slidein::OpenWindow).op("CloseWindow", &slidein::CloseWindow);
        b.field("slideType", &slidein::slideType).field("smooth", &slidein::smooth);
    }

  private:
    void place();
};

}  // namespace game
