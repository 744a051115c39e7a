/*
 * Plays a mission one frame at a time: gets past the opening screens, then aims and fires until
 * the controller reports an outcome or a limit runs out. Frames advance through step(), which runs
 * the caller's frame and then refreshes the target list, the motion estimates and the failure
 * watch, so playFrame() decides on what the last frame left. chooseTarget() sets target_ and
 * aimAndFire() works on it; when that returns false the target goes on skipped_ until no other
 * candidate is left. Shots are counted where the bot taps the fire button, hits in a listener on
 * the ballistics world.
 */
#include "autoplay/MissionBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/MenuPlayer.h"
#include "autoplay/Shot.h"
#include "enemies/pathobject.h"
#include "mission/EnemyHealth.h"
#include "mission/GameController.h"
#include "mission/GameManagerBullet.h"
#include "platform/ballistics/BulletTimeCamera.h"
#include "platform/ballistics/SniperRifle.h"
#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"
#include "state/Progress.h"

namespace game::autoplay {

using eng::Vec3;
using eng::ballistics::BodyPart;

namespace {

// Turns limits given in seconds into frame counts: a stuckSeconds of 90 becomes 5400 frames.
constexpr float kFps = 60;
// Within this many degrees of the aim point the bot checks the bullet's flight every frame.
constexpr float kFineDegrees = 1.5f;
// A person should fill at least this part of the view's height when the bot fires.
constexpr float kViewShare = 1.f / 12.f;
constexpr float kPersonHeight = 1.8f;
// An enemy this many seconds or fewer from a goal is shot before anything else.
constexpr float kUrgentSeconds = 60;

// An empty reference counts as inactive, so callers need no null check of their own.
bool active(const eng::ObjRef& o) {
    eng::GameObject* go = o.get();
    return go && go->activeInHierarchy();
}

// A runner that has not started yet: its path waits to be switched on.
bool idleRunner(const EnemyHealth& h) {
    auto* path = h.gameObject().GetComponent<pathobject>();
    return path && path->isRunningEnemy && !path->enabled();
}

}  // namespace

// One target as chooseTarget() weighs it. The key is seconds to the goal for rank 0 and degrees of
// turn for the others, so keys compare only between equal ranks.
struct MissionBot::Candidate {
    EnemyHealth* health = nullptr;
    int rank = 3;   // 0 heading for a goal, 1 bomb carrier, 2 runner not yet started, 3 the rest
    float key = 0;  // within a rank, lower first
    bool seen = false;
};

MissionBot::MissionBot(eng::Engine& e, StepFrame frame, BotOptions options)
    : engine_(e), frame_(std::move(frame)), options_(options), aim_(e) {
    // The listener captures this, so its id is kept for the destructor to remove it.
    listener_ =
        eng::ballistics::BallisticsWorld::of(e).addHitListener([this](const eng::ballistics::BulletHit& h) {
            eng::GameObject* shooter = h.shooter.get();
            // Hits marked direct, and those whose shooter carries no SniperRifle, are not the
            // bot's to count. Hits on civilians and bombs are left out further down.
            if (h.direct || !shooter || !shooter->GetComponent<eng::ballistics::SniperRifle>()) return;
            EnemyHealth* t = targetOf(h.hit.gameObject.get());
            if (!t || kindOf(*t) != TargetKind::Enemy) return;
            ++hits_;
            if (h.part == BodyPart::Head) ++headshots_;
        });
}

MissionBot::~MissionBot() {
    // The world may already be gone here, and then there is nothing to unregister from.
    if (auto* w = eng::ballistics::BallisticsWorld::find(engine_)) w->removeHitListener(listener_);
}

// The order matters: the frame moves the objects first, then the list is refreshed, and both
// observers get that same fresh list.
void MissionBot::step() {
    frame_();
    ++frames_;
    const auto people = targets_.update(engine_);
    motion_.observe(engine_, people);
    failure_.observe(engine_, people);
}

// Returns true once the dialog's OK has been tapped. The wait also fills controller_, which the
// rest of play() depends on. Waiting goes through step(), so motion and failures are already
// observed during the opening screens.
bool MissionBot::startMission() {
    MenuPlayer menu(engine_, [this] { step(); });
    auto dialogOrSkip = [&] {
        auto* gc = engine_.findObjectOfType<GameController>();
        controller_ = gc;
        return gc && (active(gc->MissionDiag) || active(gc->skipbutton));
    };
    if (!menu.waitUntil(dialogOrSkip, 60)) return false;
    // The cutscene: skip it, then the mission dialog's OK.
    if (!active(controller_->MissionDiag)) (void)menu.tap("skipbutton", 10);
    // tap() returns an error text on failure, so an empty result means success.
    return !menu.tap("OkButton", 60);
}

MissionResult MissionBot::play() {
    MissionResult r;
    r.mode = progress::mode();
    // The stored level counts from 0, the reported one from 1.
    r.level = progress::level() + 1;
    const double startReal = engine_.time().unscaledTime;
    const int cashBefore = cash::balance();
    goals_.clear();
    if (!startMission()) {
        r.why = "the mission dialog never showed";
        finish(r);
        r.realSeconds = engine_.time().unscaledTime - startReal;
        return r;
    }
    // The goal boxes are copied once for the whole mission; secondsToGoal() measures against these
    // copies.
    goals_ = goals(engine_);
    targets_.refresh();  // the level's objects come on with the OK
    const double playStart = engine_.time().time;
    GameController* gc = nullptr;
    // The controller is fetched again on each pass, so a scene that disappears ends the loop with
    // gc null.
    while ((gc = controller_.get()) && gc->outcome() == GameController::Outcome::None) {
        const double played = engine_.time().time - playStart;
        // The first limit is game time, the second counts calls of playFrame() since the last
        // shot, including those spent on ads, bullet time and the tutorial.
        if (played > options_.maxPlaySeconds || framesSinceShot_ > options_.stuckSeconds * kFps) {
            r.why = "the bot gave up: " + whyNoShot();
            break;
        }
        playFrame();
        step();
    }
    r.playSeconds = engine_.time().time - playStart;
    if (auto* k = GameManagerBullet::current()) r.kills = k->CurrentKill;
    aim_.release();
    // After giving up, gc is still set and its outcome is None, so none of these branches runs and
    // the reason written in the loop stays.
    if (!gc) {
        r.why = "the mission scene went away";
    } else if (gc->outcome() == GameController::Outcome::Completing) {
        // The win stands even if the balance never changes: the wait below ends after 30 * 60 =
        // 1800 frames.
        r.won = true;
        // The pay comes with the panel, 2 s of game time later (longer when bullet time runs).
        for (int i = 0; i < static_cast<int>(30 * kFps) && cash::balance() == cashBefore; ++i) step();
    } else if (gc->outcome() == GameController::Outcome::Failed) {
        r.why = failure_.why(engine_);
    }
    step();
    r.cash = cash::balance() - cashBefore;
    finish(r);
    r.realSeconds = engine_.time().unscaledTime - startReal;
    return r;
}

void MissionBot::finish(MissionResult& r) {
    r.frames = frames_;
    r.shots = shots_;
    r.hits = hits_;
    r.headshots = headshots_;
}

// One frame's decision, with the checks in order of precedence: ad, bullet time, tutorial,
// controls ready, target. Each of the early returns leaves target_ as it is, so aiming resumes on
// the same target afterwards.
void MissionBot::playFrame() {
    ++framesSinceShot_;
    GameController* gc = controller_.get();
    if (!gc || closeFullScreenAd(engine_)) return;
    if (eng::ballistics::BulletTimeCamera::anyRunning(engine_)) {
        aim_.hold();
        return;
    }
    // The first mission's tutorial: its pages while they block the controls, then its last button.
    if (eng::GameObject* tut = gc->tutorial_ob.get(); tut && tut->activeInHierarchy()) {
        std::vector<eng::ui::Button*> buttons;
        tut->GetComponentsInChildren<eng::ui::Button>(buttons);
        const bool blocked =
            std::any_of(gc->controlsInteractableFalse.begin(), gc->controlsInteractableFalse.end(),
                        [](const eng::ObjRef& o) { return active(o); });
        // While any listed control is blocked the first button found is tapped, otherwise the last
        // one.
        if (!buttons.empty())
            (void)tapButton((blocked ? buttons.front() : buttons.back())->gameObject().name);
        return;
    }
    if (!aim_.ready()) return;
    ++framesSinceChoice_;
    EnemyHealth* t = target_.get();
    // A target is also lost when it stops counting as a kill, not just when it dies.
    const bool lost = !t || t->isDead() || !t->countsAsKill();
    if (lost) reloadIfIdle();
    // A target still being turned toward is weighed again after 30 frames. Once framesOnTarget_ is
    // above 0 it is kept, so a better candidate cannot pull the view away while the shot is being
    // lined up.
    if (lost || (framesOnTarget_ == 0 && framesSinceChoice_ > 30)) chooseTarget();
    t = target_.get();
    if (!t) {
        aim_.hold();
        return;
    }
    if (!aimAndFire(*t)) {
        skipped_.push_back(t->handle());
        target_ = nullptr;
        framesOnTarget_ = 0;
    }
}

// Ranks the live targets that are not passed over and lie within the aim limits, and stores the
// best in target_, or null when there is none.
void MissionBot::chooseTarget() {
    framesSinceChoice_ = 0;
    framesOnTarget_ = 0;
    const auto view = aim_.view();
    std::vector<Candidate> all;
    for (auto* h : targets_.current()) {
        if (h->isDead() || !h->countsAsKill()) continue;
        if (std::find(skipped_.begin(), skipped_.end(), h->handle()) != skipped_.end()) continue;
        Candidate c{h};
        const Vec3 at = h->transform().position();
        auto angles = aim_.anglesTo(partCentre(h->gameObject(), BodyPart::Body).value_or(at));
        if (!angles) continue;
        c.seen = inSight(aim_, *h, BodyPart::Head) || inSight(aim_, *h, BodyPart::Body);
        // Yaw and pitch combined into one turn: 3 degrees across and 4 up make 5.
        const float turn = std::hypot(angles->yaw - view.yaw, angles->pitch - view.pitch);
        if (auto s = secondsToGoal(at, motion_.velocity(*h), goals_); s && *s < kUrgentSeconds) {
            c.rank = 0;
            c.key = *s;
        } else if (carriesBomb(h->gameObject())) {
            c.rank = 1;
            c.key = turn;
        } else if (idleRunner(*h)) {
            c.rank = 2;
            c.key = turn;
        } else {
            c.rank = 3;
            c.key = turn;
        }
        all.push_back(c);
    }
    if (all.empty() && !skipped_.empty()) {
        // Every target was passed over once: look at them all again.
        skipped_.clear();
        return;
    }
    // Sight outranks urgency: a visible rank 3 enemy comes before a hidden rank 0 runner, because
    // only the visible one can be shot now.
    auto better = [](const Candidate& a, const Candidate& b) {
        if (a.seen != b.seen) return a.seen;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.key < b.key;
    };
    auto best = std::min_element(all.begin(), all.end(), better);
    EnemyHealth* chosen = best == all.end() ? nullptr : best->health;
    // Choosing the same target again keeps the decision to aim at its body.
    if (chosen != target_.get()) headGivenUp_ = false;
    target_ = chosen;
}

// Returns false only when the target should be passed over; true means keep it, whether the bot
// fired, is still turning or is waiting.
bool MissionBot::aimAndFire(EnemyHealth& target) {
    auto* rifle = eng::ballistics::SniperRifle::active(engine_);
    if (!rifle) {
        aim_.hold();
        return true;
    }
    const bool headSeen = inSight(aim_, target, BodyPart::Head);
    const bool bodySeen = inSight(aim_, target, BodyPart::Body);
    // The head when it shows (one shot kills, and pays), unless aiming at it has not worked.
    part_ = (headSeen && !headGivenUp_) || !bodySeen ? BodyPart::Head : BodyPart::Body;
    auto centre = partCentre(target.gameObject(), part_);
    if (!centre) return false;
    const float range = eng::distance(aim_.eye(), *centre);
    // The flight time sets the lead: 300 m at 600 m/s is 0.5 s of the target's motion. The floor
    // of 1 avoids dividing by zero.
    const float flight = range / std::max(1.f, rifle->muzzleVelocity);
    auto angles = aim_.anglesTo(motion_.predict(target, *centre, flight));
    if (!angles) return false;

    // The zoom for the range first: it sets the sensitivity the drag is measured in.
    int zoom = 1;
    const auto fovs = aim_.fieldsOfView();
    // The widest view in which a person still fills the wanted share. At 100 m, 1.8 m spans about
    // 1.03 degrees, and twelve times that is about 12.4. The loop takes the first zoom step from 1
    // up that is no wider, or else the last.
    const float wantFov = std::atan2(kPersonHeight, range) * eng::kRad2Deg / kViewShare;
    for (int z = 1; z < static_cast<int>(fovs.size()); ++z) {
        zoom = z;
        if (fovs[static_cast<size_t>(z)] <= wantFov) break;
    }
    aim_.stepZoom(zoom);

    const auto view = aim_.view();
    const float off = std::max(std::abs(angles->yaw - view.yaw), std::abs(angles->pitch - view.pitch));
    if (off > kFineDegrees || !(headSeen || bodySeen)) {
        // The count restarts whenever the view leaves the fine range, so the limits below measure
        // an unbroken run of frames.
        framesOnTarget_ = 0;
        aim_.turnToward(*angles);
        return true;
    }
    ++framesOnTarget_;
    // Aiming at the head for long without a shot (a quick walker, a head at the edge of cover): the
    // body instead.
    if (part_ == BodyPart::Head && framesOnTarget_ > 150 && bodySeen) {
        headGivenUp_ = true;
        part_ = BodyPart::Body;
    }
    const ShotCheck check = checkShot(engine_, *rifle, aim_, target, part_, motion_, targets_.current());
    if (check.blocked) {
        lastObstacle_ = fmt::format("{}: the shot would hit {}", target.gameObject().name, check.blockedBy);
        if (part_ == BodyPart::Head && bodySeen) {
            headGivenUp_ = true;
            return true;
        }
        // A blocked body shot gets 30 frames before the target is passed over. An unsafe one gets
        // 600, about ten seconds, since whoever is near the line may move away.
        if (framesOnTarget_ > 30) return false;
    } else if (!check.safe) {
        lastObstacle_ = fmt::format("{}: {}", target.gameObject().name, check.danger);
        if (framesOnTarget_ > 600) return false;
    }
    auto& world = eng::ballistics::BallisticsWorld::of(engine_);
    // One bullet at a time: the next shot waits until the last has landed or expired.
    const bool inFlight = world.bullet(rifle->lastBullet()) != nullptr;
    if (check.miss < hitTolerance(part_) && !check.blocked && check.safe && rifle->ready() && !inFlight &&
        aim_.zoom() == zoom) {
        // A tap alone does not prove a shot, so it counts only if the rifle's own counter rose.
        const int before = rifle->shotsFired();
        if (!tapButton("FireButton") && rifle->shotsFired() > before) {
            ++shots_;
            framesSinceShot_ = 0;
        }
    }
    // The correction is relative to the view read above, so it is added to that view.
    aim_.turnToward({view.yaw + check.correction.yaw, view.pitch + check.correction.pitch});
    return true;
}

void MissionBot::reloadIfIdle() {
    auto* rifle = eng::ballistics::SniperRifle::active(engine_);
    if (!rifle || rifle->reloading() || rifle->ammo() >= rifle->magazineSize) return;
    // Between targets with half the magazine or less, unless an enemy is running for a goal.
    if (rifle->ammo() > rifle->magazineSize / 2) return;
    // A running enemy puts the reload off only while rounds remain; an empty rifle is reloaded
    // regardless. The half is an integer division, so a magazine of 5 reloads at 2 or fewer.
    for (auto* h : targets_.current())
        if (!h->isDead() && h->countsAsKill() && rifle->ammo() > 0)
            if (auto s = secondsToGoal(h->transform().position(), motion_.velocity(*h), goals_);
                s && *s < kUrgentSeconds)
                return;
    (void)tapButton("ReloadButton");
}

// Lists each remaining target with the first reason that applies, testing aim limits before sight.
std::string MissionBot::whyNoShot() const {
    std::string out;
    for (auto* h : targets_.current()) {
        if (h->isDead() || !h->countsAsKill()) continue;
        std::string why;
        const Vec3 at = partCentre(h->gameObject(), BodyPart::Body).value_or(h->transform().position());
        if (!aim_.anglesTo(at))
            why = "outside the aim limits";
        else if (!inSight(aim_, *h, BodyPart::Head) && !inSight(aim_, *h, BodyPart::Body))
            why = "not in sight from the vantage point (behind " + inTheWay(aim_, *h, BodyPart::Body) + ")";
        else
            why = "in sight, but no clear shot";
        out += (out.empty() ? "" : "; ") + h->gameObject().name + " " + why;
    }
    // This text is kept from the last shot held back, so it can name a target that is no longer in
    // the list.
    if (!lastObstacle_.empty()) out += " (last: " + lastObstacle_ + ")";
    return out.empty() ? "no target left" : out;
}

}  // namespace game::autoplay
