#pragma once
// Sets the game-wide aim sensitivity from the scope's zoom level and from the aim buttons, shows it
// on the aim screen, and fixes the frame rate at 60.
#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace game {

class FPSInputControllerMobile : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "FPSInputControllerMobile";

    float TouchSensMult = 8;
    eng::ObjRef zoomValueObject;  // carries the scope component
    int Temp = 0;                 // last zoom level read or returned by a zoom reset
    eng::Ref<eng::ui::Text> senValue;
    eng::Ref<eng::ui::Slider> zoomslider;

    void Start() override;

    void checkZoomvalue();
    void onAimTouchsensitivity();
    void assigntouchvalue();
    void resetsenst();
    void aimpressedOn();
    void aimpressedOff();

    static void reflect(eng::TypeBuilder<FPSInputControllerMobile>& b);

  private:
    void showSensitivity();
};

}  // namespace game
