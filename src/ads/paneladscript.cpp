/*
 * Defines the component's Start and Update overrides with empty bodies.
 */
#include "ads/paneladscript.h"

namespace game {

void paneladscript::Start() {}
void paneladscript::Update() {}

}  // namespace game
