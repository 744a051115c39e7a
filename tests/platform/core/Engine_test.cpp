/*
 * Drives an engine frame by frame and checks life cycle, delayed calls, routines, messages,
 * scenes, templates and services by what they leave behind. Many tests attach a Recorder, whose
 * callbacks append "name.Callback" to the vector behind g_events; the fixture points that at its
 * own list, so a test can compare exact callback order and clear the list between phases.
 * Component types are registered by constants initialised at program start, before a test adds or
 * looks one up. Waits are counted in frames of 1/60 s.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// While this is null, record drops its events, so callbacks may run when no test is listening.
std::vector<std::string>* g_events = nullptr;

void record(const std::string& e) {
    if (g_events) g_events->push_back(e);
}

struct Recorder : Component {
    static constexpr std::string_view kTypeName = "Recorder";
    // Prefixes each event. AddComponent wakes the component at once, so outside a batch or
    // template a name set afterwards shows from Start on, while Awake and OnEnable are recorded as
    // "r".
    std::string tagName = "r";
    int pings = 0;
    int lastArg = 0;
    void Awake() override { record(tagName + ".Awake"); }
    void OnEnable() override { record(tagName + ".OnEnable"); }
    void Start() override { record(tagName + ".Start"); }
    void Update() override { record(tagName + ".Update"); }
    void FixedUpdate() override { record(tagName + ".FixedUpdate"); }
    void LateUpdate() override { record(tagName + ".LateUpdate"); }
    void OnDisable() override { record(tagName + ".OnDisable"); }
    void OnDestroy() override { record(tagName + ".OnDestroy"); }
    void ping() {
        ++pings;
        record(tagName + ".ping");
    }
    // Adds no event; tests read lastArg instead.
    void pingWith(int v) { lastArg = v; }
    // Invoke, SendMessage and call find operations by these strings, so a method left out here
    // cannot be reached by name.
    static void reflect(TypeBuilder<Recorder>& b) {
        b.op("ping", &Recorder::ping).op("pingWith", &Recorder::pingWith).field("pings", &Recorder::pings);
    }
};
// The component types of these tests, registered while the program starts.
const bool kRecorderRegistered = registerTypes<Recorder>();

class EngineTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override { g_events = &events; }
    // The events vector belongs to this derived class and is destroyed before the members of its
    // base, so recording has to stop before callbacks can run during teardown.
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
};

TEST_F(EngineTest, CallbackOrderWithinAFrame) {
    auto& go = e.createObject("a");
    // Awake and OnEnable run inside this call; Start waits for the first frame.
    go.AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    // 1/60 s per frame and a 0.02 s fixed step: the first frame has no fixed step yet.
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    events.clear();
    // Two frames make 0.033 s, past one fixed step of 0.02 s but short of the second at 0.04 s, so
    // FixedUpdate runs once, ahead of Update.
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineTest, BatchDefersWakeUntilFieldsAreSet) {
    {
        // Waking is held back while b lives and happens when the block ends, so Awake already sees
        // the name set below.
        auto b = e.batch();
        auto& go = e.createObject("a");
        auto& r = go.AddComponent<Recorder>();
        r.tagName = "filled";
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"filled.Awake", "filled.OnEnable"}));
}

TEST_F(EngineTest, InactiveObjectWakesWhenActivated) {
    auto& parent = e.createObject("p");
    parent.SetActive(false);
    auto& child = e.createObject("c", &parent.transform());
    child.AddComponent<Recorder>();
    // Under an inactive parent even Awake is held back, however many frames pass.
    frame();
    EXPECT_TRUE(events.empty());
    parent.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    // Deactivating the parent disables the child's component but does not destroy it.
    parent.SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(EngineTest, DestroyHappensAtEndOfFrameAndHandlesReadEmpty) {
    auto& go = e.createObject("a");
    auto& r = go.AddComponent<Recorder>();
    ObjRef ref(&go);
    Ref<Recorder> cref(&r);
    frame();
    // The object is marked now and removed when the next frame ends; searches by name skip it from
    // here on, while handles still reach it.
    e.destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_EQ(e.find("a"), nullptr) << "but no longer found";
    events.clear();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"})) << "no Update once destroyed";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_THROW((void)ref->name, MissingReference);
    EXPECT_THROW(cref->ping(), MissingReference);
    // The slot is reused by a new object, and the old handles stay empty.
    auto& again = e.createObject("b");
    auto& r2 = again.AddComponent<Recorder>();
    // The new object and component take over the old indices, so an index alone cannot tell
    // whether a handle is still good.
    EXPECT_EQ(again.handle().index, ref.handle().index);
    EXPECT_EQ(r2.handle().index, cref.handle().index);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
}

TEST_F(EngineTest, DestroyTakesChildrenAndTimedDestroyWaitsScaledTime) {
    auto& p = e.createObject("p");
    auto& c = e.createObject("c", &p.transform());
    ObjRef cref(&c);
    // Only the parent is named; the handle watched is the child's.
    e.destroy(p, 0.5f);
    // 20 frames make 0.33 s, short of the 0.5 s delay; the 15 more below bring it to 0.58 s.
    frame(20);
    EXPECT_TRUE(cref);
    frame(15);
    EXPECT_FALSE(cref);
}

TEST_F(EngineTest, DelayedCallsRunInScaledTime) {
    auto& r = e.createObject("a").AddComponent<Recorder>();
    r.Invoke("ping", 0.1f);
    EXPECT_TRUE(r.IsInvoking("ping"));
    Time::setTimeScale(0);
    // A whole second of frames adds no scaled time, so the 0.1 s delay has not begun to run down.
    frame(60);
    EXPECT_EQ(r.pings, 0) << "time scale 0 holds delayed calls";
    Time::setTimeScale(1);
    // Five frames are 0.083 s, still short of 0.1 s; two more make 0.117 s.
    frame(5);
    EXPECT_EQ(r.pings, 0);
    frame(2);
    EXPECT_EQ(r.pings, 1);
    EXPECT_FALSE(r.IsInvoking("ping"));
}

TEST_F(EngineTest, RepeatingCallsAndCancelByName) {
    auto& r = e.createObject("a").AddComponent<Recorder>();
    r.InvokeRepeating("ping", 0.05f, 0.05f);
    // Due long after the test ends; it is here to show what cancelling by name leaves alone.
    r.Invoke("pingWith", 10.f);
    // Calls fall due at 0.05, 0.10 and so on to 0.50 s, which makes ten. At 30 frames the tenth
    // would sit right on its due time and rounding could decide it; the 31st frame gives room, and
    // the next call is due at 0.55 s.
    frame(31);  // 0.5167 s
    EXPECT_EQ(r.pings, 10);
    r.CancelInvoke("ping");
    EXPECT_FALSE(r.IsInvoking("ping"));
    EXPECT_TRUE(r.IsInvoking("pingWith")) << "cancel by name leaves other calls";
    frame(30);
    EXPECT_EQ(r.pings, 10);
    // Without a name it cancels every call of the component.
    r.CancelInvoke();
    EXPECT_FALSE(r.IsInvoking());
}

TEST_F(EngineTest, UnknownOperationIsReportedAtScheduling) {
    // Keeps the expected error out of the test output. The setting is global to the log, so it is
    // put back below.
    Log::setConsole(false);
    std::vector<std::string> lines;
    int id = Log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto& r = e.createObject("obj").AddComponent<Recorder>();
    // No frame is run after this, so the report must come from Invoke itself and not from a later
    // attempt to make the call.
    r.Invoke("nosuch", 0.f);
    // The sink holds a reference to the local vector and must be gone before that is destroyed.
    Log::removeSink(id);
    Log::setConsole(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nosuch"), std::string::npos);
    EXPECT_NE(lines[0].find("obj"), std::string::npos);
    EXPECT_FALSE(r.IsInvoking());
}

TEST_F(EngineTest, DelayedCallsOfDestroyedComponentsAreDropped) {
    auto& go = e.createObject("a");
    auto& r = go.AddComponent<Recorder>();
    // Already due, but the object is destroyed before a frame could run the call.
    r.Invoke("ping", 0.f);
    e.destroy(go);
    frame(3);
    // The component no longer exists, so the test asks the engine's queue instead of reading
    // pings.
    EXPECT_EQ(e.pendingInvokes(), 0u);
}

// Its routine notes the frame number at the start and after each of three waits, so a full run
// leaves four entries. The frames pointer must be set before the routine starts, and the vector
// must outlive it.
struct Waiter : Component {
    std::vector<uint64_t>* frames = nullptr;
    float wait = 0;
    bool realtime = false;
    Routine run() {
        frames->push_back(Time::frameCount());
        for (int i = 0; i < 3; ++i) {
            // The two waits differ in the clock they follow: scaled time stops at time scale 0,
            // real time does not.
            if (realtime)
                co_await WaitForSecondsRealtime(wait);
            else
                co_await WaitForSeconds(wait);
            frames->push_back(Time::frameCount());
        }
    }
};
const bool kWaiterRegistered = registerTypes<Waiter>();

TEST_F(EngineTest, RoutinesRunFirstStepAtOnceAndWaitAtLeastOneFrame) {
    std::vector<uint64_t> frames;
    frame();
    auto& w = e.createObject("w").AddComponent<Waiter>();
    w.frames = &frames;
    // Far shorter than a frame, yet each wait costs a whole one: the start is noted in frame 1 and
    // the three waits end in frames 2, 3 and 4.
    w.wait = 0.0000001f;
    w.StartCoroutine(w.run());
    // The first step has run inside StartCoroutine, with no frame in between.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
    frame(3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 4}));
    EXPECT_EQ(e.runningRoutines(), 0u);
}

TEST_F(EngineTest, ScaledWaitsStallAtTimeScaleZeroRealtimeWaitsDoNot) {
    std::vector<uint64_t> scaled, real;
    auto& a = e.createObject("a").AddComponent<Waiter>();
    a.frames = &scaled;
    a.wait = 0.1f;
    auto& b = e.createObject("b").AddComponent<Waiter>();
    b.frames = &real;
    b.wait = 0.1f;
    b.realtime = true;
    a.StartCoroutine(a.run());
    b.StartCoroutine(b.run());
    Time::setTimeScale(0);
    // 30 frames make 0.5 s, enough for three real waits of 0.1 s. The scaled routine keeps the
    // single entry from its start.
    frame(30);
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(real.size(), 4u);
}

TEST_F(EngineTest, RoutinesStopWithTheirObject) {
    std::vector<uint64_t> frames;
    auto& go = e.createObject("w");
    auto& w = go.AddComponent<Waiter>();
    w.frames = &frames;
    w.wait = 1.f;
    w.StartCoroutine(w.run());
    // Deactivating ends the routine instead of pausing it: none is left running afterwards.
    go.SetActive(false);
    // Two seconds, well past the 1 s wait, so a routine still alive would have added an entry.
    frame(120);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(e.runningRoutines(), 0u);
}

TEST_F(EngineTest, MessagesReachEveryReceiverAndIgnoreMissingOnes) {
    auto& parent = e.createObject("p");
    auto& pr = parent.AddComponent<Recorder>();
    auto& child = e.createObject("c", &parent.transform());
    auto& c1 = child.AddComponent<Recorder>();
    auto& c2 = child.AddComponent<Recorder>();
    // The result is the number of components called: here the child's two recorders.
    EXPECT_EQ(child.SendMessage("ping"), 2);
    EXPECT_EQ(child.SendMessage("Damage", 5), 0) << "no receiver is fine";
    // The child's two and the parent's one.
    EXPECT_EQ(child.SendMessageUpwards("ping"), 3);
    // Downwards from the parent, again its own recorder and the child's two.
    EXPECT_EQ(parent.BroadcastMessage("pingWith", 7), 3);
    EXPECT_EQ(pr.pings, 1);
    // One ping from SendMessage and one from SendMessageUpwards; the parent got just the second.
    EXPECT_EQ(c1.pings, 2);
    EXPECT_EQ(c2.lastArg, 7);
    EXPECT_EQ(child.SendMessage("pingWith", std::string("x")), 0)
        << "an argument that does not fit is no call";
}

TEST_F(EngineTest, FindByNameTagAndType) {
    auto& a = e.createObject("_GameController");
    a.tag = "GameController";
    auto& b = e.createObject("enemy");
    b.tag = "Enemy";
    auto& r = b.AddComponent<Recorder>();
    EXPECT_EQ(e.find("_GameController"), &a);
    EXPECT_EQ(e.findWithTag("Enemy"), &b);
    EXPECT_EQ(e.findObjectOfType<Recorder>(), &r);
    EXPECT_EQ(e.findComponentByTypeName("Recorder"), &r);
    // An inactive object drops out of searches by name and by type; passing true to the type
    // search brings it back.
    b.SetActive(false);
    EXPECT_EQ(e.find("enemy"), nullptr);
    EXPECT_EQ(e.findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(e.findObjectOfType<Recorder>(true), &r);
}

TEST_F(EngineTest, SceneReplacementHappensAtEndOfFrame) {
    int built = 0;
    // A scene is a name, a build index and a function that fills it.
    e.sceneList().define("One", 0, [&](Engine& e) {
        ++built;
        e.createObject("inOne").AddComponent<Recorder>().tagName = "one";
    });
    e.sceneList().define("Two", 1, [&](Engine& e) { e.createObject("inTwo"); });
    // Builds the scene at once, unlike loadScene below, which waits for the end of the frame.
    e.loadSceneNow("One");
    auto& keeper = e.createObject("keeper");
    // Takes the object out of the scene's fate, so it is still found after the switch.
    e.dontDestroyOnLoad(keeper);
    frame();
    // Asks for the scene by its build index, here that of "Two". Until the next frame ends, the
    // old scene stays active and its objects can be found.
    ASSERT_TRUE(e.loadScene(1));
    EXPECT_NE(e.find("inOne"), nullptr) << "old scene stays until the frame ends";
    EXPECT_EQ(e.activeScene().name, "One");
    events.clear();
    frame();
    EXPECT_EQ(e.activeScene().name, "Two");
    EXPECT_EQ(e.activeScene().buildIndex, 1);
    EXPECT_EQ(e.find("inOne"), nullptr);
    EXPECT_NE(e.find("inTwo"), nullptr);
    EXPECT_NE(e.find("keeper"), nullptr);
    // Scene "Two" adds no Recorder, so the teardown of "One" is the last thing recorded.
    EXPECT_EQ(events.back(), "one.OnDestroy");
    Log::setConsole(false);
    // An unknown name or index is refused with false.
    EXPECT_FALSE(e.loadScene("Nowhere"));
    EXPECT_FALSE(e.loadScene(9));
    Log::setConsole(true);
}

TEST_F(EngineTest, AsyncLoadReportsProgressThenSwitches) {
    e.sceneList().define("A", 0, [](Engine& e) { e.createObject("a"); });
    e.sceneList().define("B", 1, [](Engine& e) { e.createObject("b"); });
    e.loadSceneNow("A");
    auto op = e.loadSceneAsync("B");
    ASSERT_TRUE(op);
    // Holds the switch back: progress stops at 0.9 and the old scene stays active until this is
    // set to true.
    op->allowSceneActivation = false;
    frame(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(e.activeScene().name, "A");
    op->allowSceneActivation = true;
    // One frame after permission the switch is complete.
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(e.activeScene().name, "B");
}

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so updates shows how often the engine called in although no
        // call returns normally.
        ++updates;
        throw std::runtime_error("boom");
    }
};
const bool kThrowerRegistered = registerTypes<Thrower>();

TEST_F(EngineTest, AThrowingComponentIsReportedAndTheFrameGoesOn) {
    Log::setConsole(false);
    std::vector<std::string> lines;
    int id = Log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto& t = e.createObject("bad").AddComponent<Thrower>();
    // Made after the thrower and so updated after it: its Update runs only if the exception does
    // not end the pass.
    e.createObject("good").AddComponent<Recorder>();
    frame(2);
    Log::removeSink(id);
    Log::setConsole(true);
    // Two calls in two frames: a component that throws is not switched off.
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Update"), 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(EngineTest, ResourcesInstantiateTemplatesByPath) {
    // A template is a function that builds an object and returns it; adding it here does not run
    // it.
    e.resources().add("Cutscenes/level3SoilderCutscene", [](Engine& e) -> GameObject& {
        auto& go = e.createObject("cut");
        go.AddComponent<Recorder>().tagName = "cut";
        return go;
    });
    // Loading looks the template up without building anything; an unknown path gives null.
    const ObjectTemplate* t = e.resources().load("Cutscenes/level3SoilderCutscene");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(e.resources().load("Cutscenes/none"), nullptr);
    auto& go = e.instantiate(*t, Vec3{1, 2, 3}, Quat::identity());
    EXPECT_EQ(go.transform().position(), (Vec3{1, 2, 3}));
    // The name is "cut" already in Awake, so instantiate holds waking back until the template
    // function has filled in the fields.
    EXPECT_EQ(events, (std::vector<std::string>{"cut.Awake", "cut.OnEnable"}));
}

TEST_F(EngineTest, FieldsAndOperationsByName) {
    auto& r = e.createObject("a").AddComponent<Recorder>();
    const TypeInfo* t = TypeRegistry::global().byName("Recorder");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(e.call(r, "pingWith", 3.f)) << "a float argument converts to the int parameter";
    EXPECT_EQ(r.lastArg, 3);
    EXPECT_FALSE(e.call(r, "nope"));
    const FieldInfo* f = t->field("pings");
    ASSERT_NE(f, nullptr);
    // Values pass through a variant, so the alternative must match the field: the int is set and
    // read as int32_t.
    f->set(r, int32_t{4});
    EXPECT_EQ(std::get<int32_t>(f->get(r)), 4);
}

// A module's per-engine state: one instance per engine, still there while the engine's components
// are torn down (their destructors unregister from it).
struct ModuleState {
    explicit ModuleState(Engine&) {}
    ~ModuleState() { record("state.gone"); }
    int users = 0;
};
struct ModuleUser : Component {
    ~ModuleUser() override {
        // Looks the state up without creating it, since a destructor must not bring a service to
        // life in an engine that is being torn down.
        if (auto* s = gameObject().engine().findService<ModuleState>()) {
            --s->users;
            record("user.left");
        }
    }
};
const bool kModuleUserRegistered = registerTypes<ModuleUser>();

TEST_F(EngineTest, ServicesOutliveComponentsAndDieWithTheEngine) {
    {
        Engine other;
        EXPECT_EQ(other.findService<ModuleState>(), nullptr);
        // The first call creates the service and later ones return the same object; findService
        // above gave null because nothing had asked for it yet.
        auto& s = other.service<ModuleState>();
        EXPECT_EQ(&other.service<ModuleState>(), &s);
        EXPECT_EQ(e.findService<ModuleState>(), nullptr) << "each engine has its own";
        other.createObject("a").AddComponent<ModuleUser>();
        ++s.users;
    }
    // When the block ends the component goes first and still finds the state it signs off from;
    // the state follows.
    EXPECT_EQ(events, (std::vector<std::string>{"user.left", "state.gone"}));
}

TEST_F(EngineTest, AChildDestroyedWithItsParentInTheSameFrameGoesOnce) {
    auto& parent = e.createObject("parent");
    auto& child = e.createObject("child", &parent.transform());
    child.AddComponent<Recorder>().tagName = "child";
    frame();
    events.clear();
    // The child is now due to go twice, by itself and with its parent, but must get OnDisable and
    // OnDestroy once.
    e.destroy(child);
    e.destroy(parent);
    frame();
    EXPECT_EQ(e.objectCount(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
}

}  // namespace

namespace {

// Per-frame callbacks declared in a base class, or privately, still run: the engine calls each type
// only the callbacks it declares, and must not miss those.
struct CountingBase : Component {
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
};
// Declares no callback of its own, so a check of its own members alone would miss the Update it
// inherits.
struct InheritsUpdate : CountingBase {};
struct PrivateLate : Component {
    int lates = 0;

  private:
    void LateUpdate() override { ++lates; }
};
const bool kCallbackTypesRegistered = registerTypes<CountingBase, InheritsUpdate, PrivateLate>();

TEST_F(EngineTest, PerFrameCallbacksDeclaredInABaseOrPrivatelyRun) {
    auto& inherits = e.createObject("a").AddComponent<InheritsUpdate>();
    auto& late = e.createObject("b").AddComponent<PrivateLate>();
    frame(3);
    EXPECT_EQ(inherits.updates, 3);
    EXPECT_EQ(late.lates, 3);
}

TEST_F(EngineTest, UpdatesFollowCreationOrderAcrossDestructionsAndNewComponents) {
    std::vector<Recorder*> made;
    for (int i = 0; i < 8; ++i) {
        auto& r = e.createObject("r" + std::to_string(i)).AddComponent<Recorder>();
        r.tagName = std::to_string(i);
        made.push_back(&r);
    }
    // Lets all eight start before some are removed.
    frame();
    // Most go at once (their places are closed up), then one more later.
    for (int i : {0, 1, 2, 4, 5, 7}) e.destroy(made[size_t(i)]->gameObject());
    frame();
    e.createObject("n").AddComponent<Recorder>().tagName = "new";
    // Removes just the component, from between 3 and the new one, which was added before this.
    e.destroy(*made[6]);
    frame();
    events.clear();
    frame();
    std::vector<std::string> updates;
    for (auto& ev : events)
        if (ev.ends_with(".Update")) updates.push_back(ev);
    EXPECT_EQ(updates, (std::vector<std::string>{"3.Update", "new.Update"}));
}

TEST_F(EngineTest, AComponentDisabledBeforeItsStartStartsWhenEnabled) {
    auto& r = e.createObject("a").AddComponent<Recorder>();
    // Awake and OnEnable have run, but Start is still waiting for the first frame and must stay
    // waiting.
    r.setEnabled(false);
    frame(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Start"), 0);
    // Switching on, off and on again before a frame must not queue Start twice.
    r.setEnabled(true);
    r.setEnabled(false);
    r.setEnabled(true);
    frame(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Start"), 1);
}

TEST_F(EngineTest, DelayedCallsRunByDueTimeThenByScheduling) {
    auto& a = e.createObject("a").AddComponent<Recorder>();
    auto& b = e.createObject("b").AddComponent<Recorder>();
    a.tagName = "a";
    b.tagName = "b";
    // Four calls, scheduled out of order. Sorted by due time they are a at 0, b at 0.01, then the
    // two at 0.05, where b comes first because it was scheduled first.
    b.Invoke("ping", 0.05f);
    a.Invoke("ping", 0.05f);
    b.Invoke("ping", 0.01f);
    a.Invoke("ping", 0.f);
    // Six frames make 0.1 s, enough for all four; the first frame alone covers the calls at 0 and
    // 0.01 s.
    frame(6);
    std::vector<std::string> pings;
    for (auto& ev : events)
        if (ev.ends_with(".ping")) pings.push_back(ev);
    EXPECT_EQ(pings, (std::vector<std::string>{"a.ping", "b.ping", "b.ping", "a.ping"}));
    EXPECT_EQ(e.pendingInvokes(), 0u);
}

// Schedules and cancels from inside its own delayed calls.
struct Scheduler : Component {
    std::vector<std::string> log;
    void first() {
        log.push_back("first");
        Invoke("now", 0);       // already due: runs in this pass
        CancelInvoke("later");  // due in this pass too, but cancelled first
    }
    void now() { log.push_back("now"); }
    void later() { log.push_back("later"); }
    void tick() { log.push_back("tick"); }
    static void reflect(TypeBuilder<Scheduler>& b) {
        b.op("first", &Scheduler::first).op("now", &Scheduler::now).op("later", &Scheduler::later);
        b.op("tick", &Scheduler::tick);
    }
};
const bool kSchedulerRegistered = registerTypes<Scheduler>();

TEST_F(EngineTest, ACallScheduledOrCancelledInsideACallTakesEffectInTheSamePass) {
    auto& s = e.createObject("s").AddComponent<Scheduler>();
    // Both calls are due in the same frame. "first" was scheduled earlier, so it runs in time to
    // cancel "later".
    s.Invoke("first", 0.f);
    s.Invoke("later", 0.f);
    frame();
    EXPECT_EQ(s.log, (std::vector<std::string>{"first", "now"}));
    EXPECT_FALSE(s.IsInvoking());
}

TEST_F(EngineTest, ARepeatingCallBehindRunsOncePerFrameUntilItCatchesUp) {
    auto& s = e.createObject("s").AddComponent<Scheduler>();
    s.InvokeRepeating("tick", 0.f, 0.005f);  // due more than three times a frame
    frame();
    EXPECT_EQ(s.log.size(), 1u);
    // By now 0.083 s have passed and some sixteen ticks are due, but five frames give five: missed
    // ones are not made up in a burst.
    frame(4);
    EXPECT_EQ(s.log.size(), 5u);
    EXPECT_TRUE(s.IsInvoking("tick"));
    s.CancelInvoke("tick");
    frame();
    EXPECT_EQ(s.log.size(), 5u);
    EXPECT_EQ(e.pendingInvokes(), 0u);
}

TEST_F(EngineTest, ManyCallsCancelledAndRescheduledLeaveOnlyTheLiveOnes) {
    auto& s = e.createObject("s").AddComponent<Scheduler>();
    // Cancelled calls must not count as pending, nor run when the queue is next worked through.
    for (int i = 0; i < 500; ++i) {
        s.Invoke("later", 100.f);
        s.CancelInvoke("later");
    }
    s.Invoke("now", 0.f);
    EXPECT_EQ(e.pendingInvokes(), 1u);
    frame();
    EXPECT_EQ(s.log, (std::vector<std::string>{"now"}));
    EXPECT_EQ(e.pendingInvokes(), 0u);
}

// Adds to its own object, and makes an object under it, while being destroyed.
struct LastWords : Component {
    // Points at the test's own reference, through which the new object is reached after its maker
    // is gone.
    ObjRef* made = nullptr;
    void OnDestroy() override {
        gameObject().AddComponent<Recorder>().tagName = "added";
        *made = &gameObject().engine().createObject("heir", &transform());
    }
};
const bool kLastWordsRegistered = registerTypes<LastWords>();

TEST_F(EngineTest, WhatADyingObjectMakesInItsOnDestroyIsNotLeftDangling) {
    auto& parent = e.createObject("root");
    // The offset tells the two outcomes apart: an heir that kept its world position would end at
    // {1, 2, 3}, one that keeps its local pose ends at the origin.
    parent.transform().setPosition({1, 2, 3});
    auto& go = e.createObject("dying", &parent.transform());
    ObjRef made;
    go.AddComponent<LastWords>().made = &made;
    frame();
    e.destroy(go);
    frame();
    EXPECT_EQ(e.find("dying"), nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "added.OnDestroy"), 1)
        << "the added component went with it";
    GameObject* heir = made.get();
    ASSERT_NE(heir, nullptr) << "the object made under it stays";
    EXPECT_EQ(heir->transform().parent(), nullptr) << "as a root";
    EXPECT_EQ(heir->transform().position(), Vec3{}) << "at its local pose";
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(EngineTest, DestroyingAComponentStopsItsRoutinesAndLeavesOthersRunning) {
    std::vector<uint64_t> doomedFrames, keptFrames;
    auto& go = e.createObject("w");
    auto& doomed = go.AddComponent<Waiter>();
    auto& kept = go.AddComponent<Waiter>();
    // Gives both components of one object the same routine, each writing to its own vector.
    for (auto [w, f] : {std::pair{&doomed, &doomedFrames}, std::pair{&kept, &keptFrames}}) {
        w->frames = f;
        w->wait = 0.0000001f;
        w->StartCoroutine(w->run());
    }
    // Names one component and not the object, so the other's routine must go on to its end: one
    // entry at the start and three after its waits.
    e.destroy(doomed);
    frame(3);
    EXPECT_EQ(doomedFrames.size(), 1u) << "only the first step, run at the start";
    EXPECT_EQ(keptFrames.size(), 4u);
    EXPECT_EQ(e.runningRoutines(), 0u);
}

// A service whose construction makes another.
struct Inner {
    explicit Inner(Engine&) {}
};
struct Outer {
    // Asks the engine for another service while this one is still being made, so the engine's
    // store of services can grow in the middle of a creation.
    explicit Outer(Engine& e) : inner(&e.service<Inner>()) {}
    Inner* inner;
};

TEST_F(EngineTest, AServiceMadeWhileAnotherIsMadeIsFoundToo) {
    Outer& o = e.service<Outer>();
    EXPECT_EQ(e.findService<Outer>(), &o);
    EXPECT_EQ(e.findService<Inner>(), o.inner);
}

}  // namespace

namespace {

// Runs a routine, a repeating call and an Update; made in pairs, parent and child.
struct Busy : Component {
    int ticks = 0;
    Routine loop() {
        // Never finishes by itself, so it is still waiting when its object is destroyed.
        for (;;) co_await WaitForSeconds(0.05f);
    }
    // Runs in the first frame after creation, which is why the test steps a frame before it starts
    // counting.
    void Start() override {
        StartCoroutine(loop());
        InvokeRepeating("tick", 0, 0.02f);
    }
    void Update() override { ++ticks; }
    void tick() { ++ticks; }
    static void reflect(TypeBuilder<Busy>& b) { b.op("tick", &Busy::tick); }
};
const bool kBusyRegistered = registerTypes<Busy>();

// Once warm, a frame allocates nothing, also when it destroys objects (at once or after a delay)
// whose components have routines and delayed calls running. Objects are made before each counted
// frame (making them allocates), as a game makes and drops bullets.
TEST_F(EngineTest, AFrameThatDestroysAllocatesNothingOnceWarm) {
    if (!testsupport::countingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    // With no vector to write to, recording cannot add allocations of its own.
    g_events = nullptr;
    // A standing crowd that outlives every round and is counted again at the end.
    for (int i = 0; i < 200; ++i) e.createObject("stays").AddComponent<Busy>();
    std::vector<GameObject*> doomed;
    auto make = [&] {
        doomed.clear();
        // Five parents with a child each; destroying a parent takes its child along, so the list
        // holds the parents alone.
        for (int i = 0; i < 5; ++i) {
            auto& parent = e.createObject("parent");
            parent.AddComponent<Busy>();
            e.createObject("child", &parent.transform()).AddComponent<Busy>();
            doomed.push_back(&parent);
        }
        frame();  // they start
    };
    long counted = 0;
    for (int round = 0; round < 40; ++round) {
        make();
        // Read after make, since creating objects allocates and is not what is measured.
        const long before = testsupport::allocationCount();
        for (size_t k = 0; k < 4; ++k) e.destroy(*doomed[k]);
        // The delayed one falls due at 0.02 s, within the 0.05 s of the three frames below, so its
        // removal is counted too.
        e.destroy(*doomed[4], 0.02f);
        frame(3);
        if (round >= 20) counted += testsupport::allocationCount() - before;  // the first rounds warm up
    }
    EXPECT_EQ(counted, 0);
    frame(3);
    // The ten objects of each round are gone and just the standing 200 remain.
    EXPECT_EQ(e.objectCount(), 200u);
}

}  // namespace
