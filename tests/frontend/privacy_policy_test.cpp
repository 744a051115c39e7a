/*
 * Accepts the policy twice on one component and checks that the flag is stored as 1 with a single
 * write.
 */
#include "frontend/privacy_policy.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"

namespace {

TEST(privacy_policy, StoresTheAcceptanceOnceAndNeverWithdrawsIt) {
    auto store = eng::PrefStore::inMemory();
    eng::setPrefs(store.get());
    eng::Engine e;
    e.makeCurrent();
    auto& p = e.createObject("Agree").AddComponent<game::privacy_policy>();
    int writes = 0;
    // Counts only writes to this key; the value alone could not reveal a second write of the same
    // 1.
    store->setWriteObserver([&](std::string_view key, const eng::PrefValue&) { writes += key == "privacy"; });
    p.privacypolicy();
    p.privacypolicy();
    EXPECT_EQ(store->getInt("privacy"), 1);
    EXPECT_EQ(writes, 1) << "a stored acceptance is not written again";
    store->setWriteObserver(nullptr);
    eng::setPrefs(nullptr);
}

}  // namespace
