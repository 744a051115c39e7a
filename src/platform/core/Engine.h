#pragma once
// The engine: owns scene objects and components, runs frames in a fixed order, schedules delayed
// calls and routines, loads scenes. One engine is current at a time; components reach it through
// their object or Engine::current().
//
// One frame: fixed steps (FixedUpdate, then the fixed-step hooks such as physics and its contact
// callbacks), Start of newly active components, Update, due delayed calls and routines, LateUpdate,
// the late hooks (tweens), the render hooks, then end of frame: deferred destruction, the
// end-of-frame hooks (the save's commit) and a requested scene load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

using Hook = std::function<void()>;
class HookList {
  public:
    int add(Hook h);
    void remove(int id);
    void run();
    bool empty() const { return hooks_.empty(); }

  private:
    std::vector<std::pair<int, Hook>> hooks_;
    int next_ = 1;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();
    void makeCurrent();

    // ---- objects
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Destroyed at the end of the frame (or after `delay` seconds of scaled time).
    void destroy(GameObject& go, float delay = 0);
    void destroy(Component& c);
    void dontDestroyOnLoad(GameObject& go);
    GameObject* get(Handle h) const;
    Component* component(Handle h) const;
    size_t objectCount() const { return liveObjects_; }

    GameObject* find(std::string_view name) const;  // first active object with that name
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // The same into `out` (emptied first), reusing its storage: allocates nothing once it is big
    // enough, for code that runs every frame.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // First component whose registered type name matches, on an active object.
    Component* findComponentByTypeName(std::string_view typeName) const;
    // Every root object in creation order.
    std::vector<GameObject*> roots() const;
    template <class F>
    void forEachObject(F&& f) const {
        for (auto& s : objects_)
            if (s.obj && !s.obj->destroying_) f(*s.obj);
    }

    // Creation inside a batch defers Awake/OnEnable until the batch closes, so that code building
    // objects can fill fields first (as scene data would).
    class Batch {
      public:
        explicit Batch(Engine& e) : e_(&e) { ++e_->batchDepth_; }
        Batch(Batch&& o) noexcept : e_(std::exchange(o.e_, nullptr)) {}
        ~Batch();

      private:
        Engine* e_;
    };
    Batch batch() { return Batch(*this); }

    // ---- templates
    Resources& resources() { return resources_; }
    GameObject& instantiate(const ObjectTemplate& t, Transform* parent = nullptr);
    GameObject& instantiate(const ObjectTemplate& t, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);

    // ---- frames
    // Runs one frame with the given real frame time.
    void step(float unscaledDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    HookList& fixedStepHooks() { return fixedHooks_; }
    HookList& preUpdateHooks() { return preUpdateHooks_; }  // input, the SDK dispatcher
    HookList& lateHooks() { return lateHooks_; }            // tweens
    HookList& renderHooks() { return renderHooks_; }
    HookList& endOfFrameHooks() { return endHooks_; }

    // ---- delayed calls
    bool invoke(Component& c, std::string_view op, float delay, float repeatRate = -1);
    void cancelInvoke(const Component& c, std::string_view op);
    void cancelInvokes(const Component& c);
    bool isInvoking(const Component& c, std::string_view op) const;
    bool isInvoking(const Component& c) const;
    size_t pendingInvokes() const { return liveInvokes_; }

    // ---- routines
    RoutineId startRoutine(Component& owner, Routine r);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    size_t runningRoutines() const { return routines_.size(); }

    // ---- messages and calls by name
    // Calls a registered operation; false when the component's type has no such operation or the
    // argument does not fit.
    bool call(Component& c, const OpName& op, const Value& arg = {});
    // The same with the operation already looked up.
    bool call(Component& c, const OpInfo& op, const Value& arg) { return callOp(c, op, arg); }

    // ---- scenes
    SceneList& sceneList() { return scenes_; }
    const ActiveScene& activeScene() const { return active_; }
    // Replaces the scene at the end of the frame. False (and an error line) when unknown.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    bool loadPending() const { return pendingLoad_ >= 0 || !asyncLoads_.empty(); }
    // Loads at once, outside a frame (tools and tests).
    void loadSceneNow(std::string_view name);
    HookList& sceneUnloadHooks() { return unloadHooks_; }  // before the old scene's objects go
    HookList& sceneLoadedHooks() { return loadedHooks_; }  // after the new scene is built

    // ---- application events
    void applicationPause(bool paused);
    void quit();
    bool quitRequested() const { return quitRequested_; }
    HookList& quitHooks() { return quitHooks_; }

    // ---- per-engine state of platform modules (the physics world, the running tweens, ...)
    // Made on first use with `T(Engine&)` (which may add the module's hooks); destroyed with the
    // engine, after its objects and components, in reverse order of creation. A lookup is an index
    // into a table: every service type has a slot number for the process.
    template <class T>
    T& service();
    template <class T>
    T* findService() const;

    // Called when a component callback throws: the error is logged with the object and type, and
    // the frame goes on.
    void reportException(const Component* c, const char* where, const std::exception_ptr& e);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    template <class T>
    friend class Ref;
    friend class ObjRef;

    struct ObjectSlot {
        std::unique_ptr<GameObject> obj;
        uint32_t gen = 0;  // of the object in it; 0 when empty
    };
    struct ComponentSlot {
        std::unique_ptr<Component> comp;
        uint32_t gen = 0;
    };
    // A delayed call, in a table of slots; its component links its calls through `nextOfOwner`.
    struct InvokeEntry {
        Handle comp;
        const OpInfo* op = nullptr;
        double due = 0;
        float rate = -1;  // < 0: once
        uint64_t seq = 0;
        uint32_t gen = 0;  // 0 when the slot is free
        uint32_t nextOfOwner = Component::kNoInvoke;
    };
    // An entry of the queue of delayed calls by due time (then by scheduling order); it is stale
    // when its slot's generation moved on (the call was cancelled or ran).
    struct DueInvoke {
        double due;
        uint64_t seq;
        uint32_t slot;
        uint32_t gen;
        bool operator>(const DueInvoke& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct RoutineEntry {
        RoutineId id;
        Handle owner;
        Routine::handle_type h;
        uint64_t frameStarted;
        bool stop;
    };
    struct TimedDestroy {
        double due;
        uint64_t seq;
        Handle obj;
        bool operator>(const TimedDestroy& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    // Counts the frame's loops over component lists, which must not be compacted meanwhile.
    struct LoopScope {
        explicit LoopScope(int& d) : depth(d) { ++depth; }
        ~LoopScope() { --depth; }
        int& depth;
    };

    Component& addComponent(GameObject& go, std::unique_ptr<Component> c, const TypeInfo& type,
                            const std::function<void(Component&)>& init);
    void activate(GameObject& go);              // object became active in hierarchy
    void deactivate(GameObject& go);            // object became inactive in hierarchy
    size_t pushChildren(const GameObject& go);  // onto hierarchyWalk_; returns where they start
    void wake(Component& c);                    // Awake + OnEnable as due
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void markDestroy(GameObject& go);
    void flushDestroyed();
    void collectDying();
    void releaseDying();
    void runFixedSteps();
    void runStarts();
    template <class Call>
    void runLoop(ComponentList& list, const char* where, Call call);
    void runInvokes();
    uint32_t takeInvokeSlot();
    void freeInvoke(uint32_t slot, bool queued);
    void unlinkInvoke(Component& c, uint32_t slot);
    void pruneInvokeQueue();
    void runRoutines();
    bool resumeRoutine(RoutineId id);  // false when finished
    void finishRoutine(RoutineId id);
    void dropRoutine(RoutineEntry& r);
    RoutineEntry* findRoutine(RoutineId id);
    void performLoad(int defIndex);
    void closeBatch();
    bool safeCall(Component& c, const char* where, void (Component::*fn)());

    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<uint32_t> freeComponents_;
    // Components in creation order: all, and those overriding each per-frame callback.
    ComponentList live_{&Component::livePos_};
    ComponentList updaters_{&Component::updatePos_};
    ComponentList fixedUpdaters_{&Component::fixedPos_};
    ComponentList lateUpdaters_{&Component::latePos_};
    int loopDepth_ = 0;
    std::vector<Handle> pendingStart_;
    std::vector<Handle> pendingWake_;    // created inside a batch
    std::vector<Handle> hierarchyWalk_;  // children still to (de)activate, by depth
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<TimedDestroy> timedDestroys_;  // a min-heap by due time
    uint64_t timedSeq_ = 0;
    // Scratch of the end-of-frame destruction, kept so that a steady frame allocates nothing.
    std::vector<GameObject*> dyingObjects_;
    std::vector<Component*> dyingComps_;
    std::vector<GameObject*> walk_;
    std::vector<GameObject*> pruned_;
    std::vector<InvokeEntry> invokes_;
    std::vector<uint32_t> freeInvokes_;
    std::vector<DueInvoke> invokeQueue_;  // a min-heap
    std::vector<DueInvoke> invokeLater_;  // repeating calls that ran this frame, queued after the pass
    size_t liveInvokes_ = 0;
    size_t staleQueued_ = 0;
    std::vector<RoutineEntry> routines_;  // by id, ascending
    size_t liveObjects_ = 0;
    uint64_t invokeSeq_ = 0;
    RoutineId nextRoutine_ = 1;
    RoutineId runningRoutine_ = 0;
    int batchDepth_ = 0;
    bool inFrame_ = false;

    TimeState time_;
    HookList fixedHooks_, preUpdateHooks_, lateHooks_, renderHooks_, endHooks_;
    HookList unloadHooks_, loadedHooks_, quitHooks_;
    Resources resources_;
    SceneList scenes_;
    ActiveScene active_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    bool quitRequested_ = false;
    std::vector<void*> services_;                                          // by service slot
    std::vector<std::pair<size_t, std::shared_ptr<void>>> serviceOwners_;  // slot and service, by creation
};

namespace detail {
size_t newServiceSlot();
template <class T>
size_t serviceSlot() {
    static const size_t slot = newServiceSlot();
    return slot;
}
}  // namespace detail

// ---- template definitions

template <class T, class Init>
T& GameObject::AddComponent(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    const TypeInfo& type = TypeRegistry::global().get<T>();
    auto c = std::make_unique<T>();
    std::function<void(Component&)> fn = [&init](Component& x) { init(static_cast<T&>(x)); };
    return static_cast<T&>(attach(std::move(c), type, fn));
}

template <class T>
T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (!c->isDestroying())
            if (auto* t = componentAs<T>(c)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_.childCount(); ++i)
        if (auto* t = transform_.child(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (Component* c : components_)
        if (!c->isDestroying())
            if (auto* t = componentAs<T>(c)) out.push_back(t);
    for (int i = 0; i < transform_.childCount(); ++i)
        transform_.child(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    // The type first: it is a lookup, while the active check walks up the hierarchy.
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && !c->destroying_)
            if (auto* t = componentAs<T>(c); t && (includeInactive || c->owner_->activeInHierarchy()))
                return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    findObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void Engine::findObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && !c->destroying_)
            if (auto* t = componentAs<T>(c); t && (includeInactive || c->owner_->activeInHierarchy()))
                out.push_back(t);
}

template <class T>
T* Engine::findService() const {
    const size_t slot = detail::serviceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
}

template <class T>
T& Engine::service() {
    if (T* s = findService<T>()) return *s;
    auto p = std::make_shared<T>(*this);
    T& ref = *p;
    // The constructor may have made other services meanwhile.
    const size_t slot = detail::serviceSlot<T>();
    if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
    services_[slot] = &ref;
    serviceOwners_.emplace_back(slot, std::move(p));
    return ref;
}

}  // namespace eng
