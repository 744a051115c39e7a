/*
 * Holds one shared set of callbacks that bindScope fills, and answers each query through its
 * callback or, where that is empty, with a fixed default.
 */
#include "player/ScopeState.h"

namespace game::player {

namespace {
ScopeSource& source() {
    static ScopeSource s;
    return s;
}
}  // namespace

// Replaces the whole set, so a later bind also drops earlier callbacks for members it leaves
// empty.
void bindScope(ScopeSource s) {
    source() = std::move(s);
}

namespace scope {
int zoomLevel() {
    return source().zoomLevel ? source().zoomLevel() : 0;
}
int resetZoom(eng::GameObject& o) {
    return source().resetZoom ? source().resetZoom(o) : 0;
}
float lookSensitivity() {
    return source().lookSensitivity ? source().lookSensitivity() : 1.f;
}
eng::Vec2 lookInput() {
    return source().lookInput ? source().lookInput() : eng::Vec2{};
}
bool ballisticsSystemExists() {
    return source().ballisticsSystemExists && source().ballisticsSystemExists();
}
bool bulletTimeRunning() {
    return source().bulletTimeRunning && source().bulletTimeRunning();
}
}  // namespace scope

}  // namespace game::player
