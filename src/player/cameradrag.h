#pragma once
// The drag-to-spin control under the name some scenes use.
#include "player/My_Cam_Hori_Movement.h"

namespace game {

class cameradrag : public HorizontalDragSpin {
  public:
    static constexpr std::string_view kTypeName = "cameradrag";
    static void reflect(eng::TypeBuilder<cameradrag>& b) { reflectCommon(b); }
};

}  // namespace game
