/*
 * Writes a fixed word into the referenced text on press and empties it on release, if the text
 * exists.
 */
#include "effects/testt.h"

namespace game::effects {

void testt::_down() {
    if (auto* t = _text.get()) t->text = "Click";
}

void testt::_up() {
    if (auto* t = _text.get()) t->text.clear();
}

void testt::reflect(eng::TypeBuilder<testt>& b) {
    b.ref("_text", &testt::_text).op("_down", &testt::_down).op("_up", &testt::_up);
}

}  // namespace game::effects
