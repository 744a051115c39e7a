/*
 * Each contact overwrites the stored result, so an untagged one clears an earlier match.
 */
#include "mission/LevelComplete.h"

#include "platform/core/GameObject.h"

namespace game {

void LevelComplete::OnTriggerEnter(const eng::Contact& c) {
    lastMatched = c.other && c.other->CompareTag("LevelComplete");
}

}  // namespace game
