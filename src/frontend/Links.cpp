#include "frontend/Links.h"

namespace game {
namespace {
FrontendLinks& current() {
    static FrontendLinks l;
    return l;
}
}  // namespace

const FrontendLinks& frontendLinks() { return current(); }
void setFrontendLinks(FrontendLinks links) { current() = std::move(links); }

}  // namespace game
