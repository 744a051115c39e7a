#include "frontend/AdsBridge.h"

namespace game {
namespace {
AdsBridge& none() {
    static AdsBridge b;
    return b;
}
AdsBridge* installed = nullptr;
}  // namespace

AdsBridge& ads() {
    return installed ? *installed : none();
}
void setAds(AdsBridge* bridge) {
    installed = bridge;
}

}  // namespace game
