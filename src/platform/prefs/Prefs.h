#pragma once
// The store every component reaches: the running game's save.
#include "platform/prefs/PrefStore.h"

namespace eng {

// The current store; an in-memory one when the host has not opened a save (tools and tests).
PrefStore& prefs();
// Makes `store` current (nullptr: back to the in-memory one). The caller keeps ownership.
void setPrefs(PrefStore* store);

}  // namespace eng
