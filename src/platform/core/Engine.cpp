#include "platform/core/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/Log.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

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
}

Engine::~Engine() {
    // Tear down without lifecycle calls into half-destroyed state: stop routines first.
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
    invokes_.clear();
    for (auto& s : objects_)
        if (s.obj) {
            for (Component* c : s.obj->components_) c->destroying_ = true;
        }
    live_.clear();
    components_.clear();
    objects_.clear();
    while (!services_.empty()) services_.pop_back();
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
    uint32_t idx;
    if (!freeObjects_.empty()) {
        idx = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        idx = static_cast<uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    auto& slot = objects_[idx];
    slot.obj.reset(new GameObject(*this, std::move(name)));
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
    uint32_t idx;
    if (!freeComponents_.empty()) {
        idx = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        idx = static_cast<uint32_t>(components_.size());
        components_.emplace_back();
    }
    auto& slot = components_[idx];
    slot.comp = std::move(c);
    Component& comp = *slot.comp;
    comp.owner_ = &go;
    comp.type_ = &type;
    comp.handle_ = {idx, slot.gen};
    go.components_.push_back(&comp);
    live_.push_back(&comp);
    if (init) init(comp);
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&comp);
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
    if (!c.started_ && std::find(pendingStart_.begin(), pendingStart_.end(), &c) == pendingStart_.end())
        pendingStart_.push_back(&c);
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
        Component* c = pendingWake_[i];
        if (c->owner_->activeInHierarchy()) wake(*c);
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
    for (Handle ch : std::vector<Handle>(go.transform_.children_))
        if (GameObject* child = get(ch); child && child->activeSelf_) activate(*child);
}

void Engine::deactivate(GameObject& go) {
    for (Component* c : go.components_) disableComponent(*c);
    // Routines stop when their object goes inactive.
    for (Component* c : go.components_) stopRoutines(*c);
    for (Handle ch : std::vector<Handle>(go.transform_.children_))
        if (GameObject* child = get(ch); child && child->activeSelf_) deactivate(*child);
}

void Engine::destroy(GameObject& go, float delay) {
    if (go.destroying_) return;
    if (delay > 0) {
        timedDestroys_.push_back({go.handle_, time_.time + delay});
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
    Transform* root = go.transform_.root();
    root->gameObject().dontDestroy_ = true;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.scene_ = -1;
        for (Handle ch : o.transform_.children_)
            if (GameObject* child = get(ch)) mark(*child);
    };
    mark(root->gameObject());
}

void Engine::flushDestroyed() {
    // Timed destructions that came due.
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due <= time_.time) {
            if (GameObject* go = get(timedDestroys_[i].obj); go && !go->destroying_) {
                markDestroy(*go);
                pendingDestroy_.push_back(go);
            }
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;

    // Collect every object going away (subtrees included), each once: a child destroyed on its own
    // may also be under a parent destroyed in the same frame.
    std::vector<GameObject*> dying;
    std::unordered_set<GameObject*> seen;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!seen.insert(&o).second) return;
        dying.push_back(&o);
        for (Handle ch : o.transform_.children_)
            if (GameObject* child = get(ch)) collect(*child);
    };
    for (GameObject* go : pendingDestroy_) collect(*go);
    pendingDestroy_.clear();

    std::vector<Component*> dyingComps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (GameObject* go : dying)
        for (Component* c : go->components_) {
            c->destroying_ = true;
            dyingComps.push_back(c);
        }
    std::sort(dyingComps.begin(), dyingComps.end());
    dyingComps.erase(std::unique(dyingComps.begin(), dyingComps.end()), dyingComps.end());

    for (Component* c : dyingComps) {
        disableComponent(*c);
        if (c->awoken_) safeCall(*c, "OnDestroy", &Component::OnDestroy);
        stopRoutines(*c);
        cancelInvokes(*c);
    }
    // Callbacks above may have destroyed more; those are handled next frame.

    auto isDying = [&](Component* c) { return std::binary_search(dyingComps.begin(), dyingComps.end(), c); };
    std::erase_if(live_, isDying);
    std::erase_if(pendingStart_, isDying);
    std::erase_if(pendingWake_, isDying);
    for (Component* c : dyingComps) {
        GameObject* owner = c->owner_;
        std::erase(owner->components_, c);
        uint32_t idx = c->handle_.index;
        auto& slot = components_[idx];
        slot.comp.reset();
        if (++slot.gen == 0) slot.gen = 1;
        freeComponents_.push_back(idx);
    }
    for (GameObject* go : dying) {
        if (Transform* p = go->transform_.parent(); p && !p->gameObject().destroying_)
            std::erase(p->children_, go->handle_);
    }
    for (GameObject* go : dying) {
        uint32_t idx = go->handle_.index;
        auto& slot = objects_[idx];
        slot.obj.reset();
        if (++slot.gen == 0) slot.gen = 1;
        freeObjects_.push_back(idx);
        --liveObjects_;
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
    for (Component* c : live_)
        if (!c->destroying_ && c->type_->name == typeName && c->owner_->activeInHierarchy()) return c;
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

bool Engine::call(Component& c, std::string_view op, const Value& arg) {
    const OpInfo* info = c.type_->op(op);
    if (!info) return false;
    Value a;
    if (!coerce(arg, info->arg, a)) return false;
    try {
        info->call(c, a);
    } catch (...) {
        reportException(&c, info->name.c_str(), std::current_exception());
    }
    return true;
}

// ---------------------------------------------------------------- delayed calls

bool Engine::invoke(Component& c, std::string_view op, float delay, float repeatRate) {
    const OpInfo* info = c.type_->op(op);
    if (!info) {
        Log::error(
            fmt::format("Invoke: {} has no operation \"{}\" (on \"{}\")", c.type_->name, op, c.owner_->name));
        return false;
    }
    invokes_.push_back(
        {c.handle_, info, time_.time + std::max(0.f, delay), repeatRate, invokeSeq_++, time_.frameCount});
    return true;
}

void Engine::cancelInvoke(const Component& c, std::string_view op) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.comp == c.handle_ && e.op->name == op; });
}

void Engine::cancelInvokes(const Component& c) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.comp == c.handle_; });
}

bool Engine::isInvoking(const Component& c, std::string_view op) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return e.comp == c.handle_ && e.op->name == op; });
}

bool Engine::isInvoking(const Component& c) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return e.comp == c.handle_; });
}

void Engine::runInvokes() {
    // Run due calls in order of due time, then of scheduling. Calls scheduled during this pass wait
    // for the next frame; a repeating call runs at most a few times per frame to catch up.
    const uint64_t frame = time_.frameCount;
    for (int guard = 0; guard < 10000; ++guard) {
        size_t best = invokes_.size();
        for (size_t i = 0; i < invokes_.size(); ++i) {
            const auto& e = invokes_[i];
            if (e.due > time_.time || e.frameAdded == frame + 1) continue;
            if (best == invokes_.size() || e.due < invokes_[best].due ||
                (e.due == invokes_[best].due && e.seq < invokes_[best].seq))
                best = i;
        }
        if (best == invokes_.size()) break;
        InvokeEntry e = invokes_[best];
        Component* c = component(e.comp);
        if (!c || c->destroying_) {
            invokes_.erase(invokes_.begin() + static_cast<ptrdiff_t>(best));
            continue;
        }
        if (e.rate >= 0) {
            invokes_[best].due += std::max(e.rate, 1e-4f);
            invokes_[best].frameAdded = frame + 1;  // at most once per pass
        } else {
            invokes_.erase(invokes_.begin() + static_cast<ptrdiff_t>(best));
        }
        try {
            e.op->call(*c, Value{});
        } catch (...) {
            reportException(c, e.op->name.c_str(), std::current_exception());
        }
    }
    // Entries marked during this pass become eligible again next frame.
    for (auto& e : invokes_)
        if (e.frameAdded == frame + 1) e.frameAdded = frame;
}

// ---------------------------------------------------------------- routines

RoutineId Engine::startRoutine(Component& owner, Routine r) {
    if (!r.valid() || owner.destroying_ || !owner.owner_->activeInHierarchy()) return 0;
    RoutineEntry e{nextRoutine_++, owner.handle_, r.release(), time_.frameCount, false};
    routines_.push_back(e);
    // The first step runs at once.
    if (!resumeRoutine(e.id)) finishRoutine(e.id);
    return e.id;
}

Engine::RoutineEntry* Engine::findRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) return &r;
    return nullptr;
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

void Engine::finishRoutine(RoutineId id) {
    if (RoutineEntry* r = findRoutine(id); r && r->h) {
        r->h.destroy();
        r->h = {};
    }
}

void Engine::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id && r.h) {
            // A routine that stops itself is finished once it suspends.
            if (r.id == runningRoutine_)
                r.stop = true;
            else {
                r.h.destroy();
                r.h = {};
            }
        }
}

void Engine::stopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == owner.handle_ && r.h) stopRoutine(r.id);
}

void Engine::runRoutines() {
    const uint64_t frame = time_.frameCount;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].h || routines_[i].stop) continue;
        Component* c = component(routines_[i].owner);
        if (!c || c->destroying_ || !c->owner_->activeInHierarchy()) {
            routines_[i].h.destroy();
            routines_[i].h = {};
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

void Engine::runFixedSteps() {
    time_.inFixedStep = true;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7) {
        time_.fixedTime += time_.fixedDeltaTime;
        for (size_t i = 0; i < live_.size(); ++i) {
            Component* c = live_[i];
            if (c->liveEnabled_ && c->started_ && !c->destroying_)
                safeCall(*c, "FixedUpdate", &Component::FixedUpdate);
        }
        fixedHooks_.run();
    }
    time_.inFixedStep = false;
}

void Engine::runStarts() {
    // Start runs once, before the first Update, for components enabled now.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || c->destroying_ || !c->liveEnabled_) continue;
        c->started_ = true;
        safeCall(*c, "Start", &Component::Start);
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->started_ || c->destroying_; });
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
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c->liveEnabled_ && c->started_ && !c->destroying_) safeCall(*c, "Update", &Component::Update);
    }
    runInvokes();
    runRoutines();
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c->liveEnabled_ && c->started_ && !c->destroying_)
            safeCall(*c, "LateUpdate", &Component::LateUpdate);
    }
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
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c->destroying_ || !c->owner_->activeInHierarchy()) continue;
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
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c->destroying_) continue;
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

const ObjectTemplate* Resources::load(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace eng
