#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace eng;

namespace {

std::vector<std::string>* g_events = nullptr;

void record(const std::string& e) {
    if (g_events) g_events->push_back(e);
}

struct Recorder : Component {
    static constexpr std::string_view kTypeName = "Recorder";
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
    void pingWith(int v) { lastArg = v; }
    static void reflect(TypeBuilder<Recorder>& b) {
        b.op("ping", &Recorder::ping).op("pingWith", &Recorder::pingWith).field("pings", &Recorder::pings);
    }
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events = &events;
        engine.makeCurrent();
    }
    void TearDown() override { g_events = nullptr; }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(1.f / 60.f);
    }
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(EngineTest, CallbackOrderWithinAFrame) {
    auto& go = engine.createObject("a");
    go.AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    // 1/60 s per frame and a 0.02 s fixed step: the first frame has no fixed step yet.
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    events.clear();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineTest, BatchDefersWakeUntilFieldsAreSet) {
    {
        auto b = engine.batch();
        auto& go = engine.createObject("a");
        auto& r = go.AddComponent<Recorder>();
        r.tagName = "filled";
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"filled.Awake", "filled.OnEnable"}));
}

TEST_F(EngineTest, InactiveObjectWakesWhenActivated) {
    auto& parent = engine.createObject("p");
    parent.SetActive(false);
    auto& child = engine.createObject("c", &parent.transform());
    child.AddComponent<Recorder>();
    frame();
    EXPECT_TRUE(events.empty());
    parent.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    parent.SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(EngineTest, DestroyHappensAtEndOfFrameAndHandlesReadEmpty) {
    auto& go = engine.createObject("a");
    auto& r = go.AddComponent<Recorder>();
    ObjRef ref(&go);
    Ref<Recorder> cref(&r);
    frame();
    engine.destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_EQ(engine.find("a"), nullptr) << "but no longer found";
    events.clear();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"})) << "no Update once destroyed";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_THROW((void)ref->name, MissingReference);
    EXPECT_THROW(cref->ping(), MissingReference);
    // The slot is reused by a new object, and the old handles stay empty.
    auto& again = engine.createObject("b");
    auto& r2 = again.AddComponent<Recorder>();
    EXPECT_EQ(again.handle().index, ref.handle().index);
    EXPECT_EQ(r2.handle().index, cref.handle().index);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
}

TEST_F(EngineTest, DestroyTakesChildrenAndTimedDestroyWaitsScaledTime) {
    auto& p = engine.createObject("p");
    auto& c = engine.createObject("c", &p.transform());
    ObjRef cref(&c);
    engine.destroy(p, 0.5f);
    frame(20);
    EXPECT_TRUE(cref);
    frame(15);
    EXPECT_FALSE(cref);
}

TEST_F(EngineTest, DelayedCallsRunInScaledTime) {
    auto& r = engine.createObject("a").AddComponent<Recorder>();
    r.Invoke("ping", 0.1f);
    EXPECT_TRUE(r.IsInvoking("ping"));
    Time::setTimeScale(0);
    frame(60);
    EXPECT_EQ(r.pings, 0) << "time scale 0 holds delayed calls";
    Time::setTimeScale(1);
    frame(5);
    EXPECT_EQ(r.pings, 0);
    frame(2);
    EXPECT_EQ(r.pings, 1);
    EXPECT_FALSE(r.IsInvoking("ping"));
}

TEST_F(EngineTest, RepeatingCallsAndCancelByName) {
    auto& r = engine.createObject("a").AddComponent<Recorder>();
    r.InvokeRepeating("ping", 0.05f, 0.05f);
    r.Invoke("pingWith", 10.f);
    frame(31);  // 0.5167 s
    EXPECT_EQ(r.pings, 10);
    r.CancelInvoke("ping");
    EXPECT_FALSE(r.IsInvoking("ping"));
    EXPECT_TRUE(r.IsInvoking("pingWith")) << "cancel by name leaves other calls";
    frame(30);
    EXPECT_EQ(r.pings, 10);
    r.CancelInvoke();
    EXPECT_FALSE(r.IsInvoking());
}

TEST_F(EngineTest, UnknownOperationIsReportedAtScheduling) {
    Log::setConsole(false);
    std::vector<std::string> lines;
    int id = Log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto& r = engine.createObject("obj").AddComponent<Recorder>();
    r.Invoke("nosuch", 0.f);
    Log::removeSink(id);
    Log::setConsole(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nosuch"), std::string::npos);
    EXPECT_NE(lines[0].find("obj"), std::string::npos);
    EXPECT_FALSE(r.IsInvoking());
}

TEST_F(EngineTest, DelayedCallsOfDestroyedComponentsAreDropped) {
    auto& go = engine.createObject("a");
    auto& r = go.AddComponent<Recorder>();
    r.Invoke("ping", 0.f);
    engine.destroy(go);
    frame(3);
    EXPECT_EQ(engine.pendingInvokes(), 0u);
}

struct Waiter : Component {
    std::vector<uint64_t>* frames = nullptr;
    float wait = 0;
    bool realtime = false;
    Routine run() {
        frames->push_back(Time::frameCount());
        for (int i = 0; i < 3; ++i) {
            if (realtime)
                co_await WaitForSecondsRealtime(wait);
            else
                co_await WaitForSeconds(wait);
            frames->push_back(Time::frameCount());
        }
    }
};

TEST_F(EngineTest, RoutinesRunFirstStepAtOnceAndWaitAtLeastOneFrame) {
    std::vector<uint64_t> frames;
    frame();
    auto& w = engine.createObject("w").AddComponent<Waiter>();
    w.frames = &frames;
    w.wait = 0.0000001f;
    w.StartCoroutine(w.run());
    EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
    frame(3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 4}));
    EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(EngineTest, ScaledWaitsStallAtTimeScaleZeroRealtimeWaitsDoNot) {
    std::vector<uint64_t> scaled, real;
    auto& a = engine.createObject("a").AddComponent<Waiter>();
    a.frames = &scaled;
    a.wait = 0.1f;
    auto& b = engine.createObject("b").AddComponent<Waiter>();
    b.frames = &real;
    b.wait = 0.1f;
    b.realtime = true;
    a.StartCoroutine(a.run());
    b.StartCoroutine(b.run());
    Time::setTimeScale(0);
    frame(30);
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(real.size(), 4u);
}

TEST_F(EngineTest, RoutinesStopWithTheirObject) {
    std::vector<uint64_t> frames;
    auto& go = engine.createObject("w");
    auto& w = go.AddComponent<Waiter>();
    w.frames = &frames;
    w.wait = 1.f;
    w.StartCoroutine(w.run());
    go.SetActive(false);
    frame(120);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(EngineTest, MessagesReachEveryReceiverAndIgnoreMissingOnes) {
    auto& parent = engine.createObject("p");
    auto& pr = parent.AddComponent<Recorder>();
    auto& child = engine.createObject("c", &parent.transform());
    auto& c1 = child.AddComponent<Recorder>();
    auto& c2 = child.AddComponent<Recorder>();
    EXPECT_EQ(child.SendMessage("ping"), 2);
    EXPECT_EQ(child.SendMessage("Damage", 5), 0) << "no receiver is fine";
    EXPECT_EQ(child.SendMessageUpwards("ping"), 3);
    EXPECT_EQ(parent.BroadcastMessage("pingWith", 7), 3);
    EXPECT_EQ(pr.pings, 1);
    EXPECT_EQ(c1.pings, 2);
    EXPECT_EQ(c2.lastArg, 7);
    EXPECT_EQ(child.SendMessage("pingWith", std::string("x")), 0)
        << "an argument that does not fit is no call";
}

TEST_F(EngineTest, FindByNameTagAndType) {
    auto& a = engine.createObject("_GameController");
    a.tag = "GameController";
    auto& b = engine.createObject("enemy");
    b.tag = "Enemy";
    auto& r = b.AddComponent<Recorder>();
    EXPECT_EQ(engine.find("_GameController"), &a);
    EXPECT_EQ(engine.findWithTag("Enemy"), &b);
    EXPECT_EQ(engine.findObjectOfType<Recorder>(), &r);
    EXPECT_EQ(engine.findComponentByTypeName("Recorder"), &r);
    b.SetActive(false);
    EXPECT_EQ(engine.find("enemy"), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Recorder>(true), &r);
}

TEST_F(EngineTest, SceneReplacementHappensAtEndOfFrame) {
    int built = 0;
    engine.sceneList().define("One", 0, [&](Engine& e) {
        ++built;
        e.createObject("inOne").AddComponent<Recorder>().tagName = "one";
    });
    engine.sceneList().define("Two", 1, [&](Engine& e) { e.createObject("inTwo"); });
    engine.loadSceneNow("One");
    auto& keeper = engine.createObject("keeper");
    engine.dontDestroyOnLoad(keeper);
    frame();
    ASSERT_TRUE(engine.loadScene(1));
    EXPECT_NE(engine.find("inOne"), nullptr) << "old scene stays until the frame ends";
    EXPECT_EQ(engine.activeScene().name, "One");
    events.clear();
    frame();
    EXPECT_EQ(engine.activeScene().name, "Two");
    EXPECT_EQ(engine.activeScene().buildIndex, 1);
    EXPECT_EQ(engine.find("inOne"), nullptr);
    EXPECT_NE(engine.find("inTwo"), nullptr);
    EXPECT_NE(engine.find("keeper"), nullptr);
    EXPECT_EQ(events.back(), "one.OnDestroy");
    Log::setConsole(false);
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_FALSE(engine.loadScene(9));
    Log::setConsole(true);
}

TEST_F(EngineTest, AsyncLoadReportsProgressThenSwitches) {
    engine.sceneList().define("A", 0, [](Engine& e) { e.createObject("a"); });
    engine.sceneList().define("B", 1, [](Engine& e) { e.createObject("b"); });
    engine.loadSceneNow("A");
    auto op = engine.loadSceneAsync("B");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    frame(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene().name, "A");
    op->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.activeScene().name, "B");
}

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(EngineTest, AThrowingComponentIsReportedAndTheFrameGoesOn) {
    Log::setConsole(false);
    std::vector<std::string> lines;
    int id = Log::addSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto& t = engine.createObject("bad").AddComponent<Thrower>();
    engine.createObject("good").AddComponent<Recorder>();
    frame(2);
    Log::removeSink(id);
    Log::setConsole(true);
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r.Update"), 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(EngineTest, ResourcesInstantiateTemplatesByPath) {
    engine.resources().add("Cutscenes/level3SoilderCutscene", [](Engine& e) -> GameObject& {
        auto& go = e.createObject("cut");
        go.AddComponent<Recorder>().tagName = "cut";
        return go;
    });
    const ObjectTemplate* t = engine.resources().load("Cutscenes/level3SoilderCutscene");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(engine.resources().load("Cutscenes/none"), nullptr);
    auto& go = engine.instantiate(*t, Vec3{1, 2, 3}, Quat::identity());
    EXPECT_EQ(go.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(events, (std::vector<std::string>{"cut.Awake", "cut.OnEnable"}));
}

TEST_F(EngineTest, FieldsAndOperationsByName) {
    auto& r = engine.createObject("a").AddComponent<Recorder>();
    const TypeInfo* t = TypeRegistry::global().byName("Recorder");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(engine.call(r, "pingWith", 3.f)) << "a float argument converts to the int parameter";
    EXPECT_EQ(r.lastArg, 3);
    EXPECT_FALSE(engine.call(r, "nope"));
    const FieldInfo* f = t->field("pings");
    ASSERT_NE(f, nullptr);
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
        if (auto* s = gameObject().engine().findService<ModuleState>()) {
            --s->users;
            record("user.left");
        }
    }
};

TEST_F(EngineTest, ServicesOutliveComponentsAndDieWithTheEngine) {
    {
        Engine e;
        EXPECT_EQ(e.findService<ModuleState>(), nullptr);
        auto& s = e.service<ModuleState>();
        EXPECT_EQ(&e.service<ModuleState>(), &s);
        EXPECT_EQ(engine.findService<ModuleState>(), nullptr) << "each engine has its own";
        e.createObject("a").AddComponent<ModuleUser>();
        ++s.users;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"user.left", "state.gone"}));
}

TEST_F(EngineTest, AChildDestroyedWithItsParentInTheSameFrameGoesOnce) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent.transform());
    child.AddComponent<Recorder>().tagName = "child";
    frame();
    events.clear();
    engine.destroy(child);
    engine.destroy(parent);
    frame();
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
}

}  // namespace
