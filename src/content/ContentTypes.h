#pragma once
// The component types of the whole game, for the type registry: the content's own and every
// module's list. The game registers it at start-up (registerContent does).
namespace game::content {

void registerContentTypes();

}  // namespace game::content
