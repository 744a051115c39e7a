/*
 * Writes 1 only while the stored flag reads 0, so accepting again stores nothing.
 */
#include "frontend/privacy_policy.h"

#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

namespace game {

void privacy_policy::privacypolicy() {
    if (eng::prefs().getInt(keys::kPrivacy) == 0) eng::prefs().setInt(keys::kPrivacy, 1);
}

}  // namespace game
