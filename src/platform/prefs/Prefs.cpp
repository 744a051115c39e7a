/*
 * Keeps a non-owning pointer to the current store and lazily builds one in-memory fallback when
 * none is set.
 */
#include "platform/prefs/Prefs.h"

namespace eng {
namespace {
PrefStore* g_store = nullptr;
PrefStore& fallback() {
    static std::unique_ptr<PrefStore> s = PrefStore::inMemory();
    return *s;
}
}  // namespace

PrefStore& prefs() {
    return g_store ? *g_store : fallback();
}
void setPrefs(PrefStore* store) {
    g_store = store;
}

}  // namespace eng
