#pragma once
// The line the window shows while the player's progress waits in memory because the save cannot be
// written (another program holds it): a band at the top of the screen, over everything else.
#include "platform/runtime/Runtime.h"

namespace sniper {

class SaveNotice {
  public:
    explicit SaveNotice(const eng::Runtime& rt);
    ~SaveNotice();
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

  private:
    int pass_ = 0;
};

}  // namespace sniper
