/*
 * Counts a mission's kills against a target looked up by mode and level, and reports completion to
 * the "_GameController" object once the target is reached. Start publishes the component through a
 * static reference and schedules the target lookup, which also zeroes the count. Each kill report
 * then updates the counter text, may arm the bullet-time camera, and makes the remaining enemies
 * react in certain levels. Headshots take a separate path that adds a cash reward to the prefs and
 * shows a timed popup. A ballistics listener keeps the latest hit in statics.
 */
#include "mission/GameManagerBullet.h"

#include <algorithm>
#include <array>

#include "enemies/EnemyReactions.h"
#include "platform/ballistics/BulletTimeCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"

namespace game {

eng::Ref<GameManagerBullet> GameManagerBullet::instance;
bool GameManagerBullet::isHeadShotActive = false;
eng::physics::RaycastHit GameManagerBullet::Saved_Hit_Point;
eng::Vec3 GameManagerBullet::Saved_Hit_Direction{};

namespace {

// Indexed by level for mode 1. The smallest entry is 2, so the first kill in this mode can't
// finish a mission; _currentkilledEnemy relies on that when it returns early.
constexpr std::array<int, 30> kSnowTargets{2,  3,  4,  5,  6,  7, 5, 5,  5,  6,  6,  8,  9,  10, 11,
                                           12, 13, 14, 11, 10, 8, 9, 10, 11, 12, 13, 14, 15, 16, 11};
constexpr std::array<int, 40> kCityTargets{1, 2, 1, 1, 2, 3, 1, 1, 2, 3, 2, 1, 3, 2, 2, 2, 1, 3, 1, 1,
                                           1, 1, 1, 1, 3, 1, 3, 2, 1, 2, 3, 1, 2, 2, 1, 1, 1, 3, 1, 5};

// Levels (modes 2 and 3) whose bullet-time camera starts with the last-bullet effect; the others
// start with the simpler effect before the last enemy.
constexpr int kLastBulletLevels[] = {0,  2,  3,  6,  7,  11, 16, 18, 19, 20, 21,
                                     22, 23, 24, 25, 28, 31, 34, 35, 36, 37, 38};
// The two lists are disjoint and together cover levels 0 to 39, so a level moved to one must leave
// the other.
constexpr int kSimpleLevels[] = {1, 4, 5, 8, 9, 10, 12, 13, 14, 15, 17, 26, 27, 29, 30, 32, 33, 39};

template <size_t N>
bool contains(const int (&list)[N], int v) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

}  // namespace

// The static reference can outlive its component, so the handle is looked up in the running engine
// each time. The result is null when there is no engine or the lookup finds no GameManagerBullet.
GameManagerBullet* GameManagerBullet::current() {
    eng::Engine* e = eng::Engine::currentOrNull();
    if (!e) return nullptr;
    return dynamic_cast<GameManagerBullet*>(e->component(instance.handle()));
}

// Returns nothing for a level outside the mode's table, so callers must handle a missing target.
std::optional<int> killTarget(int mode, int level) {
    if (level < 0) return std::nullopt;
    if (mode == 1) {
        if (level < static_cast<int>(kSnowTargets.size())) return kSnowTargets[static_cast<size_t>(level)];
        return std::nullopt;
    }
    if (level >= static_cast<int>(kCityTargets.size())) return std::nullopt;
    // Mode 2 differs from the others at one index.
    if (mode == 2 && level == 36) return 1;
    // The table holds 1 at index 36, which this overrides: mode 3, level 36 gives 3, while mode 2
    // has already returned 1.
    if (level == 36) return 3;
    return kCityTargets[static_cast<size_t>(level)];
}

void GameManagerBullet::Awake() {
    hitListener_ = eng::ballistics::BallisticsWorld::of(gameObject().engine())
                       .addHitListener([](const eng::ballistics::BulletHit& h) {
                           // The lambda captures nothing and writes only statics, so the last hit
                           // stays readable after this component is gone.
                           Saved_Hit_Point = h.hit;
                           Saved_Hit_Direction = h.direction;
                       });
}

void GameManagerBullet::OnDestroy() {
    if (auto* w = eng::ballistics::BallisticsWorld::find(gameObject().engine()))
        w->removeHitListener(hitListener_);
    // Clears the reference only while it still points here, so another instance that has since
    // registered itself keeps its place.
    if (current() == this) instance = nullptr;
}

void GameManagerBullet::Start() {
    instance = this;
    Invoke("SetKillTarget", 0.4f);
    const int mode = progress::mode();
    if (mode == 1 || CurrentKill != 0) return;
    const int level = progress::level();
    // Levels with a target of 1 have to be armed here: the check in _currentkilledEnemy runs after
    // the increment, when the count is already past TotalEnemyKill - 1 = 0.
    if (contains(kLastBulletLevels, level))
        armBulletTime(true);
    else if (contains(kSimpleLevels, level))
        armBulletTime(false);
}

void GameManagerBullet::armBulletTime(bool lastBullet) {
    auto* cam = eng::ballistics::BulletTimeCamera::inScene(gameObject().engine());
    if (!cam) return;
    if (lastBullet)
        cam->armLastBullet();
    else
        cam->armSimple();
}

void GameManagerBullet::SetKillTarget() {
    CurrentKill = 0;
    // Without a table entry, TotalEnemyKill keeps the value it already had.
    if (auto t = killTarget(progress::mode(), progress::level())) TotalEnemyKill = *t;
    if (auto* txt = totalEnemiesTxt.get()) txt->text = "ENEMIES 0/" + std::to_string(TotalEnemyKill);
}

void GameManagerBullet::_currentkilledEnemy() {
    auto& e = gameObject().engine();
    const int mode = progress::mode();
    const int level = progress::level();
    ++CurrentKill;
    if (auto* txt = totalEnemiesTxt.get())
        txt->text = "ENEMIES " + std::to_string(CurrentKill) + "/" + std::to_string(TotalEnemyKill);
    if (mode == 1 && level == 0)
        for (eng::GameObject* arrow : e.findAllWithTag("arrow")) e.destroy(*arrow);
    // Arms the camera for the final kill. In mode 2, level 1 the target is 2, so the first kill
    // makes 1 == 2 - 1 and the second is the one shown.
    if (CurrentKill == TotalEnemyKill - 1 && (mode == 2 || mode == 3) && level >= 1 && level <= 39)
        armBulletTime(true);
    if (mode == 1 && CurrentKill == 1 && !isOnce) {
        isOnce = true;
        eng::Log::info("counter 1");
        alertEnemies(e, mode);
        return;
    }
    // In modes 2 and 3 two levels alert the others at the first kill, unless a bomb carrier was hit.
    if (mode != 1 && CurrentKill == 1 && (level == 24 || level == 37) &&
        eng::prefs().getInt(keys::kIsEnemyHit, 0) == 0)
        alertEnemies(e, mode);
    // Must come after the increment and before runEnemies, so that enemies are set running only
    // while kills are still needed. Level 17 needs 3, so its first two kills reach runEnemies and
    // the third completes the mission.
    if (CurrentKill >= TotalEnemyKill) {
        enableGoodjobpopup();
        if (eng::GameObject* gc = e.find("_GameController")) gc->SendMessage("levelCompleteFuntion");
        return;
    }
    if (mode != 1 && (level == 1 || level == 13 || level == 15 || level == 17 || level == 30))
        runEnemies(e, level);
}

void GameManagerBullet::updateHeadshot() {
    isHeadShotActive = true;
    ++headshotCount;
    auto& p = eng::prefs();
    p.setInt(keys::kHeadshotReward, cash::plus(p.getInt(keys::kHeadshotReward, 0), 200));
    if (eng::GameObject* popup = headshotPopup.get()) {
        popup->SetActive(true);
        // A further headshot restarts the display time. Unscaled time keeps the popup's duration
        // independent of slow motion.
        headshotShownAt_ = eng::Time::unscaledTime();
    }
}

void GameManagerBullet::Update() {
    // A negative headshotShownAt_ means no popup is waiting to be hidden.
    if (headshotShownAt_ < 0 || eng::Time::unscaledTime() - headshotShownAt_ < headshotPopupSeconds) return;
    headshotShownAt_ = -1;
    if (eng::GameObject* popup = headshotPopup.get()) popup->SetActive(false);
}

void GameManagerBullet::enableGoodjobpopup() {
    if (eng::GameObject* g = goodjobCongratulation.get()) g->SetActive(true);
    Invoke("disableGoodjobpopup", 2.f);
}

void GameManagerBullet::disableGoodjobpopup() {
    if (eng::GameObject* g = goodjobCongratulation.get()) g->SetActive(false);
}

// Invoke and SendMessage address methods by string, so the op names here must match those strings,
// such as "SetKillTarget" and "disableGoodjobpopup". isHeadShotActive is static, so it is exposed
// through a getter that ignores the instance.
void GameManagerBullet::reflect(eng::TypeBuilder<GameManagerBullet>& b) {
    b.field("TotalEnemyKill", &GameManagerBullet::TotalEnemyKill)
        .field("CurrentKill", &GameManagerBullet::CurrentKill)
        .field("isOnce", &GameManagerBullet::isOnce)
        .field("headshotCount", &GameManagerBullet::headshotCount)
        .ref("headshotPopup", &GameManagerBullet::headshotPopup)
        .ref("totalEnemiesTxt", &GameManagerBullet::totalEnemiesTxt)
        .ref("goodjobCongratulation", &GameManagerBullet::goodjobCongratulation)
        .field("isHeadShotActive", eng::ValueKind::Bool,
               [](const GameManagerBullet&) { return eng::Value(isHeadShotActive); })
        .op("SetKillTarget", &GameManagerBullet::SetKillTarget)
        .op("_currentkilledEnemy", &GameManagerBullet::_currentkilledEnemy)
        .op("updateHeadshot", &GameManagerBullet::updateHeadshot)
        .op("resetHeadshotFlag", &GameManagerBullet::resetHeadshotFlag)
        .op("enableGoodjobpopup", &GameManagerBullet::enableGoodjobpopup)
        .op("disableGoodjobpopup", &GameManagerBullet::disableGoodjobpopup);
}

}  // namespace game
