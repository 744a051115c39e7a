#pragma once
// The showroom's drag area: tells the drag-to-spin control whether a pointer drag over the area is
// in progress. The area is a widget's rect on the screen when `areaWidget` is set (it follows the
// layout), otherwise a rectangle in fractions of the screen from the lower-left corner.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

class My_Drag : public eng::Component, public eng::input::IDragHandler {
  public:
    static constexpr std::string_view kTypeName = "My_Drag";
    static eng::Ref<My_Drag> instance;
    static bool isdrag;

    float rectX = 0, rectY = 0, rectWidth = 1, rectHeight = 1;
    eng::ObjRef areaWidget;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDrag(const eng::input::PointerEventData&) override;
    void OnEndDrag(const eng::input::PointerEventData&) override;

    static void reflect(eng::TypeBuilder<My_Drag>& b) {
        b.field("rectX", &My_Drag::rectX)
            .field("rectY", &My_Drag::rectY)
            .field("rectWidth", &My_Drag::rectWidth)
            .field("rectHeight", &My_Drag::rectHeight);
    }

  private:
    int area_ = 0;
};

}  // namespace game
