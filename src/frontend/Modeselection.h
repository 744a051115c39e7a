#pragma once
// The mode panel: picking a mode card highlights it and stores the mode; confirming stores the
// names of the mode's progress counters, titles the level panel and rebuilds its list.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace game {

class Modeselection : public eng::Component {
  public:
    static constexpr std::string_view kTypeName = "Modeselection";

    eng::ObjRef selectButton;
    eng::Ref<eng::ui::Text> ModeLevelsTitle;
    std::vector<eng::ObjRef> modes;           // three cards; children 1 and 2 are the highlight
    std::vector<eng::ObjRef> modes_TitleImg;  // three title images
    eng::ObjRef Unlock_city_btn, Unlock_snow_btn;

    void selectMode(int i);
    void UpdateSelectionPanelonModeSelected();
    void reverseActiononBack();
    void adPressed();

    static void reflect(eng::TypeBuilder<Modeselection>& b) {
        b.op("selectMode", &Modeselection::selectMode)
            .op("UpdateSelectionPanelonModeSelected", &Modeselection::UpdateSelectionPanelonModeSelected)
            .op("reverseActiononBack", &Modeselection::reverseActiononBack)
            .op("adPressed", &Modeselection::adPressed);
        b.ref("selectButton", &Modeselection::selectButton)
            .ref("ModeLevelsTitle", &Modeselection::ModeLevelsTitle);
        b.ref("modes", &Modeselection::modes).ref("modes_TitleImg", &Modeselection::modes_TitleImg);
    }
};

}  // namespace game
