#include "platform/core/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/Log.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
std::atomic<uint32_t> g_generation{0};
std::atomic<size_t> g_serviceSlots{0};
}  // namespace

uint32_t nextGeneration() {
    for (;;)
        if (uint32_t g = g_generation.fetch_add(1, std::memory_order_relaxed) + 1; g != 0) return g;
}

size_t detail::newServiceSlot() {
    return g_serviceSlots.fetch_add(1, std::memory_order_relaxed);
}

namespace {
// A free slot of a table, reused if one was freed.
template <class Slot>
uint32_t takeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freed) {
    if (freed.empty()) {
        slots.emplace_back();
        return static_cast<uint32_t>(slots.size() - 1);
    }
    uint32_t i = freed.back();
    freed.pop_back();
    return i;
}
}  // namespace

// ---------------------------------------------------------------- hooks

int HookList::add(Hook h) {
    hooks_.emplace_back(next_, std::move(h));
    return next_++;
}
void HookList::remove(int id) {
    std::erase_if(hooks_, [id](auto& p) { return p.first == id; });
}
void HookList::run() {
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i].second();
}

// ---------------------------------------------------------------- engine

Engine::Engine() {
    if (!g_current) g_current = this;
    // Room for the delayed calls a scene keeps in flight (a muzzle flash hidden after each shot,
    // ...), so that the first time a few more than ever overlap does not allocate mid-game.
    constexpr size_t kInvokeRoom = 256;
    invokes_.reserve(kInvokeRoom);
    freeInvokes_.reserve(kInvokeRoom);
    invokeQueue_.reserve(kInvokeRoom);
}

Engine::~Engine() {
    // Tear down without lifecycle calls into half-destroyed state: stop routines first.
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
    invokes_.clear();
    invokeQueue_.clear();
    liveInvokes_ = 0;
    // A destructor below may still cancel its calls or stop its routines: there are none left.
    for (auto& s : objects_)
        if (s.obj) {
            for (Component* c : s.obj->components_) {
                c->destroying_ = true;
                c->firstInvoke_ = Component::kNoInvoke;
                c->routines_ = 0;
            }
        }
    live_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    lateUpdaters_.clear();
    components_.clear();
    objects_.clear();
    // Services go last, newest first; one being destroyed is no longer found.
    while (!serviceOwners_.empty()) {
        services_[serviceOwners_.back().first] = nullptr;
        serviceOwners_.pop_back();
    }
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no engine is running");
    return *g_current;
}
Engine* Engine::currentOrNull() {
    return g_current;
}
void Engine::makeCurrent() {
    g_current = this;
}

void Engine::reportException(const Component* c, const char* where, const std::exception_ptr& e) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    if (c)
        Log::error(fmt::format("{} in {}.{} on \"{}\"", what, c->type().name, where, c->gameObject().name));
    else
        Log::error(fmt::format("{} in {}", what, where));
}

bool Engine::safeCall(Component& c, const char* where, void (Component::*fn)()) {
    try {
        (c.*fn)();
        return true;
    } catch (...) {
        reportException(&c, where, std::current_exception());
        return false;
    }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, Transform* parent) {
    uint32_t idx = takeSlot(objects_, freeObjects_);
    auto& slot = objects_[idx];
    slot.obj.reset(new GameObject(*this, std::move(name)));
    slot.gen = nextGeneration();
    GameObject& go = *slot.obj;
    go.handle_ = {idx, slot.gen};
    go.scene_ = active_.id;
    ++liveObjects_;
    if (parent) go.transform_.setParent(parent, false);
    return go;
}

GameObject* Engine::get(Handle h) const {
    if (h.isNull() || h.index >= objects_.size()) return nullptr;
    const auto& s = objects_[h.index];
    return s.gen == h.gen ? s.obj.get() : nullptr;
}

Component* Engine::component(Handle h) const {
    if (h.isNull() || h.index >= components_.size()) return nullptr;
    const auto& s = components_[h.index];
    return s.gen == h.gen ? s.comp.get() : nullptr;
}

Component& Engine::addComponent(GameObject& go, std::unique_ptr<Component> c, const TypeInfo& type,
                                const std::function<void(Component&)>& init) {
    uint32_t idx = takeSlot(components_, freeComponents_);
    auto& slot = components_[idx];
    slot.comp = std::move(c);
    slot.gen = nextGeneration();
    Component& comp = *slot.comp;
    // The first instance of a type tells which registered types it is an instance of.
    if (type.kinds.epoch != detail::typeEpoch) TypeRegistry::global().takeKinds(type, comp);
    comp.owner_ = &go;
    comp.type_ = &type;
    comp.kinds_ = &type.kinds;
    comp.ops_ = &type.opIndex();
    comp.handle_ = {idx, slot.gen};
    go.components_.push_back(&comp);
    live_.add(comp);
    if (type.updates) updaters_.add(comp);
    if (type.fixedUpdates) fixedUpdaters_.add(comp);
    if (type.lateUpdates) lateUpdaters_.add(comp);
    if (init) init(comp);
    if (batchDepth_ > 0) {
        pendingWake_.push_back(comp.handle_);
    } else if (go.activeInHierarchy()) {
        wake(comp);
    }
    return comp;
}

void Engine::wake(Component& c) {
    if (c.destroying_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        safeCall(c, "Awake", &Component::Awake);
        if (c.destroying_ || !c.owner_->activeInHierarchy()) return;
    }
    if (c.enabled_) enableComponent(c);
}

void Engine::enableComponent(Component& c) {
    if (c.liveEnabled_) return;
    c.liveEnabled_ = true;
    if (!c.started_ && !c.awaitingStart_) {
        c.awaitingStart_ = true;
        pendingStart_.push_back(c.handle_);
    }
    safeCall(c, "OnEnable", &Component::OnEnable);
}

void Engine::disableComponent(Component& c) {
    if (!c.liveEnabled_) return;
    c.liveEnabled_ = false;
    safeCall(c, "OnDisable", &Component::OnDisable);
}

Engine::Batch::~Batch() {
    if (e_ && --e_->batchDepth_ == 0) e_->closeBatch();
}

void Engine::closeBatch() {
    // Components created while waking others are woken too, in creation order.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = component(pendingWake_[i]);
        if (c && c->owner_->activeInHierarchy()) wake(*c);
    }
    pendingWake_.clear();
}

void Engine::activate(GameObject& go) {
    // Awake and OnEnable for every component of the subtree that is now active in the hierarchy.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i];
        if (batchDepth_ > 0 && !c->awoken_) continue;  // the batch wakes it
        wake(*c);
    }
    const size_t from = pushChildren(go);
    for (size_t i = from; i < hierarchyWalk_.size(); ++i)
        if (GameObject* child = get(hierarchyWalk_[i]); child && child->activeSelf_) activate(*child);
    hierarchyWalk_.resize(from);
}

size_t Engine::pushChildren(const GameObject& go) {
    // Kept from walk to walk, so that (de)activating a subtree allocates nothing once warm; the
    // children are those at the start of the walk, whatever the callbacks reparent meanwhile.
    const size_t from = hierarchyWalk_.size();
    hierarchyWalk_.insert(hierarchyWalk_.end(), go.transform_.children_.begin(),
                          go.transform_.children_.end());
    return from;
}

void Engine::deactivate(GameObject& go) {
    for (Component* c : go.components_) disableComponent(*c);
    // Routines stop when their object goes inactive.
    for (Component* c : go.components_)
        if (c->routines_) stopRoutines(*c);
    const size_t from = pushChildren(go);
    for (size_t i = from; i < hierarchyWalk_.size(); ++i)
        if (GameObject* child = get(hierarchyWalk_[i]); child && child->activeSelf_) deactivate(*child);
    hierarchyWalk_.resize(from);
}

void Engine::destroy(GameObject& go, float delay) {
    if (go.destroying_) return;
    if (delay > 0) {
        timedDestroys_.push_back({time_.time + delay, timedSeq_++, go.handle_});
        std::push_heap(timedDestroys_.begin(), timedDestroys_.end(), std::greater<>{});
        return;
    }
    markDestroy(go);
    pendingDestroy_.push_back(&go);
}

void Engine::markDestroy(GameObject& go) {
    // A doomed object gets no more callbacks and is no longer found; its memory stays valid until
    // the end of the frame.
    go.destroying_ = true;
    for (Component* c : go.components_) c->destroying_ = true;
    for (Handle ch : go.transform_.children_)
        if (GameObject* child = get(ch); child && !child->destroying_) markDestroy(*child);
}

void Engine::destroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    pendingComponentDestroy_.push_back(&c);
}

void Engine::dontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.transform_.root()->gameObject();
    root.dontDestroy_ = true;
    walk_.clear();
    walk_.push_back(&root);
    while (!walk_.empty()) {
        GameObject* o = walk_.back();
        walk_.pop_back();
        o->scene_ = -1;
        for (Handle ch : o->transform_.children_)
            if (GameObject* child = get(ch)) walk_.push_back(child);
    }
}

// End-of-frame destruction. Its cost follows what is destroyed (and the children lists of their
// parents), not what lives; its lists are kept between frames, so it allocates nothing once warm.
void Engine::flushDestroyed() {
    // Timed destructions that came due.
    while (!timedDestroys_.empty() && timedDestroys_.front().due <= time_.time) {
        std::pop_heap(timedDestroys_.begin(), timedDestroys_.end(), std::greater<>{});
        Handle h = timedDestroys_.back().obj;
        timedDestroys_.pop_back();
        if (GameObject* go = get(h); go && !go->destroying_) {
            markDestroy(*go);
            pendingDestroy_.push_back(go);
        }
    }
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
    collectDying();

    // OnDisable and OnDestroy in the order collected. A component these callbacks add to a dying
    // object goes with it; what they destroy otherwise waits for the next frame.
    bool ownRoutines = false;
    for (size_t done = 0;;) {
        for (; done < dyingComps_.size(); ++done) {
            Component* c = dyingComps_[done];
            disableComponent(*c);
            if (c->awoken_) safeCall(*c, "OnDestroy", &Component::OnDestroy);
            cancelInvokes(*c);
        }
        for (GameObject* o : dyingObjects_)
            for (Component* c : o->components_)
                if (!c->collected_) {
                    c->destroying_ = c->collected_ = true;
                    dyingComps_.push_back(c);
                }
        if (done == dyingComps_.size()) break;
    }
    for (Component* c : dyingComps_) ownRoutines = ownRoutines || c->routines_ > 0;
    if (ownRoutines)
        for (auto& r : routines_)
            if (Component* c = r.h ? component(r.owner) : nullptr; c && c->collected_) stopRoutine(r.id);
    releaseDying();
}

void Engine::collectDying() {
    dyingObjects_.clear();
    dyingComps_.clear();
    // Components destroyed on their own first, then every object going away (with its subtree),
    // parents before children, each once: a child destroyed on its own may also be under a parent
    // destroyed in the same frame.
    for (Component* c : pendingComponentDestroy_)
        if (!c->collected_) {
            c->collected_ = true;
            dyingComps_.push_back(c);
        }
    pendingComponentDestroy_.clear();
    for (GameObject* root : pendingDestroy_) {
        walk_.clear();
        walk_.push_back(root);
        while (!walk_.empty()) {
            GameObject* o = walk_.back();
            walk_.pop_back();
            if (o->collected_) continue;
            o->collected_ = true;
            dyingObjects_.push_back(o);
            for (Component* c : o->components_) {
                c->destroying_ = true;
                if (!c->collected_) {
                    c->collected_ = true;
                    dyingComps_.push_back(c);
                }
            }
            const auto& kids = o->transform_.children_;
            for (size_t i = kids.size(); i-- > 0;)
                if (GameObject* child = get(kids[i])) walk_.push_back(child);
        }
    }
    pendingDestroy_.clear();
}

void Engine::releaseDying() {
    for (Component* c : dyingComps_) {
        live_.remove(*c);
        if (c->type_->updates) updaters_.remove(*c);
        if (c->type_->fixedUpdates) fixedUpdaters_.remove(*c);
        if (c->type_->lateUpdates) lateUpdaters_.remove(*c);
        // A component destroyed alone leaves its object; the others go with theirs.
        if (!c->owner_->collected_) std::erase(c->owner_->components_, c);
    }
    // Parents that stay lose their destroyed children, each parent's list in one pass; children
    // that stay (made under a dying object by its callbacks) become roots.
    for (GameObject* go : dyingObjects_) {
        if (GameObject* p = get(go->transform_.parent_); p && !p->collected_ && !p->pruning_) {
            p->pruning_ = true;
            pruned_.push_back(p);
        }
        for (Handle ch : go->transform_.children_)
            if (GameObject* child = get(ch); child && !child->collected_) {
                child->transform_.parent_ = {};
                child->transform_.moved();
            }
    }
    for (GameObject* p : pruned_) {
        std::erase_if(p->transform_.children_, [this](Handle h) {
            GameObject* c = get(h);
            return !c || c->collected_;
        });
        p->pruning_ = false;
    }
    pruned_.clear();
    for (Component* c : dyingComps_) {
        uint32_t idx = c->handle_.index;
        auto& slot = components_[idx];
        slot.comp.reset();
        slot.gen = 0;
        freeComponents_.push_back(idx);
    }
    for (GameObject* go : dyingObjects_) {
        uint32_t idx = go->handle_.index;
        auto& slot = objects_[idx];
        slot.obj.reset();
        slot.gen = 0;
        freeObjects_.push_back(idx);
        --liveObjects_;
    }
    dyingComps_.clear();
    dyingObjects_.clear();
    if (loopDepth_ == 0) {
        live_.compact();
        updaters_.compact();
        fixedUpdaters_.compact();
        lateUpdaters_.compact();
    }
}

GameObject* Engine::find(std::string_view name) const {
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroying_ && s.obj->name == name && s.obj->activeInHierarchy())
            return s.obj.get();
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroying_ && s.obj->tag == tag && s.obj->activeInHierarchy())
            return s.obj.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroying_ && s.obj->tag == tag && s.obj->activeInHierarchy())
            out.push_back(s.obj.get());
    return out;
}

Component* Engine::findComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::global().byName(typeName);
    if (!type) return nullptr;
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i];
            c && c->type_ == type && !c->destroying_ && c->owner_->activeInHierarchy())
            return c;
    return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroying_ && s.obj->transform_.parent_.isNull()) out.push_back(s.obj.get());
    return out;
}

// ---------------------------------------------------------------- templates

GameObject& Engine::instantiate(const ObjectTemplate& t, Transform* parent) {
    Batch b(*this);
    GameObject& go = t.build(*this);
    if (parent) go.transform_.setParent(parent, false);
    return go;
}

GameObject& Engine::instantiate(const ObjectTemplate& t, Vec3 position, Quat rotation, Transform* parent) {
    Batch b(*this);
    GameObject& go = t.build(*this);
    if (parent) go.transform_.setParent(parent, false);
    go.transform_.setPosition(position);
    go.transform_.setRotation(rotation);
    return go;
}

// ---------------------------------------------------------------- calls by name

bool Engine::call(Component& c, const OpName& op, const Value& arg) {
    const OpInfo* info = c.type_->op(op);
    return info && call(c, *info, arg);
}

bool detail::callConverted(Component& c, const OpInfo& op, const Value& arg) {
    Value converted;
    if (!coerce(arg, op.arg, converted)) return false;
    try {
        op.call(c, converted);
    } catch (...) {
        reportOpException(c, op);
    }
    return true;
}

void detail::reportOpException(Component& c, const OpInfo& op) {
    c.gameObject().engine().reportException(&c, op.name.c_str(), std::current_exception());
}

// ---------------------------------------------------------------- delayed calls

bool Engine::invoke(Component& c, std::string_view op, float delay, float repeatRate) {
    const OpInfo* info = c.type_->op(op);
    if (!info) {
        Log::error(
            fmt::format("Invoke: {} has no operation \"{}\" (on \"{}\")", c.type_->name, op, c.owner_->name));
        return false;
    }
    uint32_t slot = takeInvokeSlot();
    InvokeEntry& e = invokes_[slot];
    e.comp = c.handle_;
    e.op = info;
    e.due = time_.time + std::max(0.f, delay);
    e.rate = repeatRate;
    e.seq = invokeSeq_++;
    e.nextOfOwner = c.firstInvoke_;
    c.firstInvoke_ = slot;
    ++liveInvokes_;
    invokeQueue_.push_back({e.due, e.seq, slot, e.gen});
    std::push_heap(invokeQueue_.begin(), invokeQueue_.end(), std::greater<>{});
    return true;
}

uint32_t Engine::takeInvokeSlot() {
    uint32_t slot = takeSlot(invokes_, freeInvokes_);
    invokes_[slot].gen = nextGeneration();
    return slot;
}

// Frees a call's slot; its entry in the queue, if it has one there, becomes stale.
void Engine::freeInvoke(uint32_t slot, bool queued) {
    invokes_[slot].gen = 0;
    freeInvokes_.push_back(slot);
    --liveInvokes_;
    if (queued) {
        ++staleQueued_;
        pruneInvokeQueue();
    }
}

void Engine::unlinkInvoke(Component& c, uint32_t slot) {
    for (uint32_t* link = &c.firstInvoke_; *link != Component::kNoInvoke; link = &invokes_[*link].nextOfOwner)
        if (*link == slot) {
            *link = invokes_[slot].nextOfOwner;
            return;
        }
}

// Cancelled calls stay in the queue until they come due; when they outnumber the live ones the
// queue is rebuilt, so that cancelling and rescheduling far ahead cannot make it grow.
void Engine::pruneInvokeQueue() {
    if (staleQueued_ < 64 || staleQueued_ < invokeQueue_.size() / 2) return;
    std::erase_if(invokeQueue_, [this](const DueInvoke& d) { return invokes_[d.slot].gen != d.gen; });
    std::make_heap(invokeQueue_.begin(), invokeQueue_.end(), std::greater<>{});
    staleQueued_ = 0;
}

void Engine::cancelInvoke(const Component& c, std::string_view op) {
    auto& owner = const_cast<Component&>(c);
    for (uint32_t slot = owner.firstInvoke_; slot != Component::kNoInvoke;) {
        uint32_t next = invokes_[slot].nextOfOwner;
        if (invokes_[slot].op->name == op) {
            unlinkInvoke(owner, slot);
            freeInvoke(slot, true);
        }
        slot = next;
    }
}

void Engine::cancelInvokes(const Component& c) {
    auto& owner = const_cast<Component&>(c);
    for (uint32_t slot = owner.firstInvoke_; slot != Component::kNoInvoke;) {
        uint32_t next = invokes_[slot].nextOfOwner;
        freeInvoke(slot, true);
        slot = next;
    }
    owner.firstInvoke_ = Component::kNoInvoke;
}

bool Engine::isInvoking(const Component& c, std::string_view op) const {
    for (uint32_t slot = c.firstInvoke_; slot != Component::kNoInvoke; slot = invokes_[slot].nextOfOwner)
        if (invokes_[slot].op->name == op) return true;
    return false;
}

bool Engine::isInvoking(const Component& c) const {
    return c.firstInvoke_ != Component::kNoInvoke;
}

void Engine::runInvokes() {
    // Run due calls in order of due time, then of scheduling. A call scheduled during this pass runs
    // in it when it is already due; a repeating call runs at most once per frame and catches up over
    // the next ones.
    for (int guard = 0; guard < 10000 && !invokeQueue_.empty();) {
        const DueInvoke top = invokeQueue_.front();
        const bool stale = invokes_[top.slot].gen != top.gen;
        if (!stale && top.due > time_.time) break;
        std::pop_heap(invokeQueue_.begin(), invokeQueue_.end(), std::greater<>{});
        invokeQueue_.pop_back();
        if (stale) {
            if (staleQueued_ > 0) --staleQueued_;
            continue;
        }
        InvokeEntry& e = invokes_[top.slot];
        Component* c = component(e.comp);
        const OpInfo* op = e.op;
        if (!c || c->destroying_) {
            if (c) unlinkInvoke(*c, top.slot);
            freeInvoke(top.slot, false);
            continue;
        }
        if (e.rate >= 0) {
            e.due += std::max(e.rate, 1e-4f);
            invokeLater_.push_back({e.due, e.seq, top.slot, e.gen});
        } else {
            unlinkInvoke(*c, top.slot);
            freeInvoke(top.slot, false);
        }
        ++guard;
        try {
            op->call(*c, Value{});
        } catch (...) {
            reportException(c, op->name.c_str(), std::current_exception());
        }
    }
    // Back in the queue: one by one when they are few, else all at once.
    if (invokeLater_.size() * 8 < invokeQueue_.size()) {
        for (const DueInvoke& d : invokeLater_) {
            invokeQueue_.push_back(d);
            std::push_heap(invokeQueue_.begin(), invokeQueue_.end(), std::greater<>{});
        }
    } else {
        invokeQueue_.insert(invokeQueue_.end(), invokeLater_.begin(), invokeLater_.end());
        std::make_heap(invokeQueue_.begin(), invokeQueue_.end(), std::greater<>{});
    }
    invokeLater_.clear();
}

// ---------------------------------------------------------------- routines

RoutineId Engine::startRoutine(Component& owner, Routine r) {
    if (!r.valid() || owner.destroying_ || !owner.owner_->activeInHierarchy()) return 0;
    RoutineEntry e{nextRoutine_++, owner.handle_, r.release(), time_.frameCount, false};
    routines_.push_back(e);
    ++owner.routines_;
    // The first step runs at once.
    if (!resumeRoutine(e.id)) finishRoutine(e.id);
    return e.id;
}

Engine::RoutineEntry* Engine::findRoutine(RoutineId id) {
    // Ids grow and the list keeps its order.
    auto it = std::lower_bound(routines_.begin(), routines_.end(), id,
                               [](const RoutineEntry& r, RoutineId v) { return r.id < v; });
    return it != routines_.end() && it->id == id ? &*it : nullptr;
}

bool Engine::resumeRoutine(RoutineId id) {
    RoutineEntry* r = findRoutine(id);
    if (!r || !r->h) return false;
    auto h = r->h;
    Handle owner = r->owner;
    RoutineId outer = std::exchange(runningRoutine_, id);
    h.resume();
    runningRoutine_ = outer;
    r = findRoutine(id);  // the list may have grown meanwhile
    if (h.promise().error) {
        reportException(component(owner), "routine", h.promise().error);
        return false;
    }
    return !h.done() && r && !r->stop;
}

void Engine::dropRoutine(RoutineEntry& r) {
    if (!r.h) return;
    r.h.destroy();
    r.h = {};
    if (Component* c = component(r.owner); c && c->routines_ > 0) --c->routines_;
}

void Engine::finishRoutine(RoutineId id) {
    if (RoutineEntry* r = findRoutine(id)) dropRoutine(*r);
}

void Engine::stopRoutine(RoutineId id) {
    RoutineEntry* r = findRoutine(id);
    if (!r || !r->h) return;
    // A routine that stops itself is finished once it suspends.
    if (r->id == runningRoutine_)
        r->stop = true;
    else
        dropRoutine(*r);
}

void Engine::stopRoutines(const Component& owner) {
    if (owner.routines_ == 0) return;
    for (auto& r : routines_)
        if (r.owner == owner.handle_ && r.h) stopRoutine(r.id);
}

void Engine::runRoutines() {
    const uint64_t frame = time_.frameCount;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].h || routines_[i].stop) continue;
        Component* c = component(routines_[i].owner);
        if (!c || c->destroying_ || !c->owner_->activeInHierarchy()) {
            dropRoutine(routines_[i]);
            continue;
        }
        if (routines_[i].frameStarted == frame && routines_[i].h.promise().wait.frame >= frame) continue;
        auto& w = routines_[i].h.promise().wait;
        if (w.frame >= frame) continue;  // every wait lasts past the frame it began in
        bool ready = false;
        switch (w.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::ScaledSeconds:
                ready = time_.time >= w.until - 1e-9;
                break;
            case WaitKind::RealSeconds:
                ready = time_.unscaledTime >= w.until - 1e-9;
                break;
            case WaitKind::Until:
                ready = !w.condition || w.condition();
                break;
        }
        if (!ready) continue;
        RoutineId id = routines_[i].id;
        if (!resumeRoutine(id)) finishRoutine(id);
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.h; });
}

double routineScaledNow() {
    return Engine::current().time().time;
}
double routineRealNow() {
    return Engine::current().time().unscaledTime;
}
uint64_t routineFrameNow() {
    return Engine::current().time().frameCount;
}

// ---------------------------------------------------------------- frame

template <class Call>
void Engine::runLoop(ComponentList& list, const char* where, Call call) {
    LoopScope scope(loopDepth_);
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->liveEnabled_ || !c->started_ || c->destroying_) continue;
        try {
            call(*c);
        } catch (...) {
            reportException(c, where, std::current_exception());
        }
    }
}

void Engine::runFixedSteps() {
    time_.inFixedStep = true;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7) {
        time_.fixedTime += time_.fixedDeltaTime;
        runLoop(fixedUpdaters_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        fixedHooks_.run();
    }
    time_.inFixedStep = false;
}

void Engine::runStarts() {
    // Start runs once, before the first Update, for components enabled now.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = component(pendingStart_[i]);
        if (!c || c->started_ || c->destroying_ || !c->liveEnabled_) continue;
        c->started_ = true;
        safeCall(*c, "Start", &Component::Start);
    }
    // Those disabled before their start wait for their next enabling.
    std::erase_if(pendingStart_, [this](Handle h) {
        Component* c = component(h);
        if (c && !c->started_ && !c->destroying_) return false;
        if (c) c->awaitingStart_ = false;
        return true;
    });
}

void Engine::step(float unscaledDt) {
    makeCurrent();
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDt;
    time_.unscaledTime += unscaledDt;
    float dt = std::min(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = dt;
    time_.time += dt;

    runFixedSteps();
    runStarts();
    preUpdateHooks_.run();
    runLoop(updaters_, "Update", [](Component& c) { c.Update(); });
    runInvokes();
    runRoutines();
    runLoop(lateUpdaters_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    lateHooks_.run();
    renderHooks_.run();

    // End of frame.
    flushDestroyed();
    endHooks_.run();
    for (auto& a : asyncLoads_) {
        if (a->done_) continue;
        a->progress_ = std::min(0.9f, a->progress_ + 0.3f);
        if (a->progress_ >= 0.9f && a->allowSceneActivation && pendingLoad_ < 0) {
            pendingLoad_ = a->target;
            a->done_ = true;
            a->progress_ = 1.f;
        }
    }
    std::erase_if(asyncLoads_, [](auto& a) { return a->done_; });
    if (pendingLoad_ >= 0) {
        int target = std::exchange(pendingLoad_, -1);
        performLoad(target);
    }
    inFrame_ = false;
}

// ---------------------------------------------------------------- scenes

bool Engine::loadScene(std::string_view name) {
    const SceneDef* d = scenes_.byName(name);
    if (!d) {
        Log::error(fmt::format(
            "Scene '{}' couldn't be loaded because it has not been added to the build list", name));
        return false;
    }
    pendingLoad_ = scenes_.indexOf(d);
    return true;
}

bool Engine::loadScene(int buildIndex) {
    const SceneDef* d = scenes_.byIndex(buildIndex);
    if (!d) {
        Log::error(fmt::format("Scene with build index {} couldn't be loaded: no such scene", buildIndex));
        return false;
    }
    pendingLoad_ = scenes_.indexOf(d);
    return true;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
    const SceneDef* d = scenes_.byName(name);
    if (!d) {
        Log::error(fmt::format(
            "Scene '{}' couldn't be loaded because it has not been added to the build list", name));
        return nullptr;
    }
    auto a = std::make_shared<AsyncLoad>();
    a->target = scenes_.indexOf(d);
    asyncLoads_.push_back(a);
    return a;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    const SceneDef* d = scenes_.byIndex(buildIndex);
    if (!d) {
        Log::error(fmt::format("Scene with build index {} couldn't be loaded: no such scene", buildIndex));
        return nullptr;
    }
    auto a = std::make_shared<AsyncLoad>();
    a->target = scenes_.indexOf(d);
    asyncLoads_.push_back(a);
    return a;
}

void Engine::loadSceneNow(std::string_view name) {
    const SceneDef* d = scenes_.byName(name);
    if (!d) {
        Log::error(fmt::format(
            "Scene '{}' couldn't be loaded because it has not been added to the build list", name));
        return;
    }
    performLoad(scenes_.indexOf(d));
}

void Engine::performLoad(int defIndex) {
    makeCurrent();
    const SceneDef* d = scenes_.at(defIndex);
    if (!d) return;
    unloadHooks_.run();
    for (auto& s : objects_)
        if (s.obj && !s.obj->destroying_ && !s.obj->dontDestroy_ && s.obj->transform_.parent_.isNull())
            destroy(*s.obj);
    flushDestroyed();
    time_.timeScale = time_.timeScale;  // scenes keep the time scale; the game sets it before loads
    active_.name = d->name;
    active_.buildIndex = d->buildIndex;
    active_.id += 1;
    {
        Batch b(*this);
        if (d->build) d->build(*this);
    }
    loadedHooks_.run();
}

void SceneList::define(std::string name, int buildIndex, std::function<void(Engine&)> build) {
    for (auto& d : defs_)
        if (d.name == name) {
            d.buildIndex = buildIndex;
            d.build = std::move(build);
            return;
        }
    defs_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneDef* SceneList::byName(std::string_view name) const {
    for (auto& d : defs_)
        if (d.name == name) return &d;
    return nullptr;
}

const SceneDef* SceneList::byIndex(int buildIndex) const {
    if (buildIndex < 0) return nullptr;
    for (auto& d : defs_)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

int SceneList::indexOf(const SceneDef* d) const {
    return d ? static_cast<int>(d - defs_.data()) : -1;
}

// ---------------------------------------------------------------- application

void Engine::applicationPause(bool paused) {
    LoopScope scope(loopDepth_);
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (!c || c->destroying_ || !c->owner_->activeInHierarchy()) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (...) {
            reportException(c, "OnApplicationPause", std::current_exception());
        }
    }
}

void Engine::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    LoopScope scope(loopDepth_);
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (!c || c->destroying_) continue;
        try {
            c->OnApplicationQuit();
        } catch (...) {
            reportException(c, "OnApplicationQuit", std::current_exception());
        }
    }
    quitHooks_.run();
}

// ---------------------------------------------------------------- resources

void Resources::add(std::string path, std::function<GameObject&(Engine&)> build) {
    ObjectTemplate t{path, std::move(build)};
    templates_[std::move(path)] = std::move(t);
}

std::vector<std::string> Resources::paths() const {
    std::vector<std::string> out;
    out.reserve(templates_.size());
    for (const auto& [path, t] : templates_) out.push_back(path);
    std::sort(out.begin(), out.end());
    return out;
}

const ObjectTemplate* Resources::load(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace eng
