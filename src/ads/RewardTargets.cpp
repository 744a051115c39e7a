/*
 * Keeps a per-engine list of reward callbacks and pays a target through the newest usable one.
 * Owners are stored as handles and resolved at payment, so a destroyed owner is detected without
 * touching it. When no registered callback qualifies, payment falls back to calling a named
 * operation on a component found by type name.
 */
#include "ads/RewardTargets.h"

#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace game {
namespace {

struct Entry {
    RewardTarget target;
    eng::Handle owner;
    std::function<void()> pay;
};

// One list per engine, so that a scene's registrations go with its engine.
struct RewardTargetRegistry {
    explicit RewardTargetRegistry(eng::Engine&) {}
    std::vector<Entry> entries;
};

struct ByName {
    std::string_view type;
    std::string_view op;
};

ByName byName(RewardTarget t) {
    switch (t) {
        case RewardTarget::MainMenuCoins:
            return {"MenuController", "updateCoinsFromWatchingAD"};
        case RewardTarget::MissionBonus:
            return {"GameController", "callbackcoins"};
        case RewardTarget::LevelFailedBonus:
            return {"GameController", "callbackFreecoins"};
        case RewardTarget::SkipLevel:
            return {"GameController", "SkipThisLevel"};
    }
    return {};
}

}  // namespace

// Registering the same owner and target again replaces the old entry and moves it to the end,
// making it the newest.
void registerRewardTarget(eng::Component& owner, RewardTarget target, std::function<void()> pay) {
    auto& reg = owner.gameObject().engine().service<RewardTargetRegistry>();
    std::erase_if(reg.entries,
                  [&](const Entry& e) { return e.owner == owner.handle() && e.target == target; });
    reg.entries.push_back({target, owner.handle(), std::move(pay)});
}

void unregisterRewardTargets(const eng::Component& owner) {
    auto* e = eng::Engine::currentOrNull();
    if (!e) return;
    if (auto* reg = e->findService<RewardTargetRegistry>())
        std::erase_if(reg->entries, [&](const Entry& x) { return x.owner == owner.handle(); });
}

bool payRewardTarget(eng::Engine& e, RewardTarget target) {
    if (auto* reg = e.findService<RewardTargetRegistry>()) {
        std::erase_if(reg->entries, [&](const Entry& x) { return e.component(x.owner) == nullptr; });
        // Walks from newest to oldest: if A and then B registered MissionBonus, B is paid, or A
        // while B is inactive. Inactive owners are skipped but stay listed, so they can be paid
        // later.
        for (auto it = reg->entries.rbegin(); it != reg->entries.rend(); ++it) {
            if (it->target != target) continue;
            eng::Component* c = e.component(it->owner);
            if (!c || c->isDestroying() || !c->gameObject().activeInHierarchy()) continue;
            auto pay = it->pay;  // the callback may register or unregister
            pay();
            return true;
        }
    }
    const ByName n = byName(target);
    eng::Component* c = e.findComponentByTypeName(n.type);
    // Checks that the operation exists before calling it, so a component without it reports false.
    if (!c || !c->type().op(n.op)) return false;
    return e.call(*c, n.op);
}

}  // namespace game
