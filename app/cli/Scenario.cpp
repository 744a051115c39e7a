/*
 * Runs a JSON list of steps against a game and writes what happens to a trace. The ScenarioRunner
 * constructor hooks the log, scene loads, pref writes, ads and analytics events to the trace, then
 * registers the core steps. run hands each step to runStep, which looks up the handler by key,
 * calls it with a StepContext and counts failures. Handlers advance the game through frame, which
 * keeps the trace clock in line with the engine's.
 */
#include "cli/Scenario.h"

#include <fmt/format.h>

#include <cmath>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace sniper {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Records the failure and traces it with the whole step; it does not throw, so a handler has to
// return by itself. runStep reads the flag afterwards and does the counting.
void StepContext::fail(const std::string& reason) {
    failed = true;
    runner.trace().emit("error", reason, ojson{{"step", step}});
}

// Turns a plain JSON value into an engine value. The integer test comes before the float test, so
// 2 becomes an int32_t and 2.0 a float. Arrays and objects give false and leave `out` as it was.
bool jsonToValue(const json& j, eng::Value& out) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = static_cast<int32_t>(j.get<int64_t>());
    else if (j.is_number_float())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_null())
        out = std::monostate{};
    else
        return false;
    return true;
}

// The stored type carries over to the JSON value, and a missing key becomes null.
static ojson prefValueJson(const eng::PrefValue& v) {
    switch (v.type) {
        case eng::PrefType::Int:
            return v.i;
        case eng::PrefType::Float:
            return v.f;
        case eng::PrefType::String:
            return v.s;
        case eng::PrefType::None:
            return nullptr;
    }
    return nullptr;
}

ScenarioRunner::ScenarioRunner(eng::Runtime& rt, Trace& trace) : rt_(rt), trace_(trace) {
    // Trace times count from this moment, so a scenario starts at 0 even if the engine's clock has
    // already moved on.
    start_ = rt_.engine().time().unscaledTime;
    trace_.setTime(0);
    // An info line carries no level in the trace; "level" appears only for warnings and errors.
    logSink_ = eng::Log::addSink([this](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Info)
            trace_.emit("log", std::string(line));
        else
            trace_.emit("log", std::string(line),
                        ojson{{"level", level == eng::LogLevel::Error ? "error" : "warning"}});
    });
    // What went wrong while the game was being made (a save moved aside, bad configuration values)
    // was logged before anyone listened.
    for (const auto& w : rt_.startupWarnings()) trace_.emit("log", w, ojson{{"level", "warning"}});
    sceneHook_ = rt_.engine().sceneLoadedHooks().add([this] {
        const auto& s = engine().activeScene();
        trace_.emit("scene", s.name, ojson{{"index", s.buildIndex}});
    });
    // The trace gets copies of the key, which arrives as a view.
    rt_.prefs().setWriteObserver([this](std::string_view key, const eng::PrefValue& v) {
        trace_.emit("pref", std::string(key), ojson{{"key", std::string(key)}, {"value", prefValueJson(v)}});
    });
    applyScenarioDefaults(rt_);
    // Ad requests, shows, hides, destroys, loads and failures, and the analytics events as they are
    // sent. With the manual clock the networks deliver while the frame waits, so the order repeats.
    rt_.sdk().setAdObserver([this](const eng::sdk::AdTrace& a) {
        trace_.emit("ad", std::string(a.kind),
                    ojson{{"network", std::string(eng::sdk::toString(a.network))},
                          {"format", std::string(a.format)},
                          {"unit", std::string(a.unit)}});
    });
    rt_.sdk().setEventObserver([this](const eng::sdk::EventTrace& e) {
        ojson params = ojson::object();
        // A parameter value is a variant; visiting it stores the value under its own JSON type, so
        // numbers stay numbers. With no parameters the event still carries an empty object.
        for (const auto& p : e.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        trace_.emit("event", std::string(e.name), params);
    });
    registerCoreSteps();
}

// Puts the simulated device and both ad networks into a fixed state, so that runs do not depend on
// the machine. The autoplay calls it for its games too, without a ScenarioRunner.
void applyScenarioDefaults(eng::Runtime& rt) {
    eng::os::DeviceSimulation device;
    device.internet = true;
    device.memoryMB = 4096;
    device.development = false;
    rt.device().simulate(device);
    rt.sdk().primary().setBehaviour(eng::os::PrimaryBehaviour{});
    rt.sdk().secondary().setBehaviour(eng::os::SecondaryBehaviour{});
}

// Every hook set in the constructor captures `this`, so all five are taken off here. The runtime
// must still be alive at this point, which means it has to be declared before the runner.
ScenarioRunner::~ScenarioRunner() {
    eng::Log::removeSink(logSink_);
    rt_.engine().sceneLoadedHooks().remove(sceneHook_);
    rt_.prefs().setWriteObserver(nullptr);
    rt_.sdk().setAdObserver(nullptr);
    rt_.sdk().setEventObserver(nullptr);
}

// A second registration under the same key replaces the first, so a caller can override a core
// step after construction.
void ScenarioRunner::addStep(const std::string& key, Handler h) {
    steps_[key] = std::move(h);
}

// Registers a step that always fails, with a message saying what it needs; without it the key
// would be reported as unknown.
void ScenarioRunner::addMissing(const std::string& key, const std::string& what) {
    steps_[key] = [what, key](StepContext& c) {
        c.fail(fmt::format("step \"{}\" needs {}, which this build does not have yet", key, what));
    };
}

// The engine's clock moves on inside the runtime's frame, so the time set beforehand is a
// forecast: at 1.00 s with a frame time of 0.02 it is 1.02. Afterwards the engine's actual time
// replaces it.
void ScenarioRunner::frame() {
    // Lines written during a frame carry that frame's time.
    trace_.setTime(engine().time().unscaledTime + rt_.options().frameTime - start_);
    rt_.frame();
    trace_.setTime(engine().time().unscaledTime - start_);
}

void ScenarioRunner::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Runs whole frames until the time has passed, so a wait rounds up: 0.05 s at 0.02 s per frame
// takes three. The small tolerance stops a sum that lands a hair short from costing one more
// frame. Unscaled time is used so that a game paused with a time scale of 0 does not wait forever.
void ScenarioRunner::waitSeconds(double s) {
    double until = engine().time().unscaledTime + s;
    while (engine().time().unscaledTime < until - 1e-9) frame();
}

int ScenarioRunner::run(const json& steps) {
    if (!steps.is_array()) {
        trace_.emit("error", "a scenario is a JSON array of steps");
        return 2;
    }
    // A failed step does not stop the run; the later steps still execute, and the result is 2 if
    // anything was counted as an error.
    for (const auto& step : steps) runStep(step);
    return errors_ > 0 ? 2 : 0;
}

// Returns whether the step succeeded. A malformed step, such as one with two keys, is counted
// right here because it has no StepContext yet; all other failures are counted once at the end,
// through the context's flag.
bool ScenarioRunner::runStep(const json& step) {
    if (!step.is_object() || step.size() != 1) {
        trace_.emit("error", "a step is an object with exactly one key", ojson{{"step", step}});
        ++errors_;
        return false;
    }
    const std::string key = step.begin().key();
    auto it = steps_.find(key);
    StepContext ctx{*this, step.begin().value(), step};
    if (it == steps_.end()) {
        ctx.fail(fmt::format("unknown step \"{}\"", key));
    } else {
        // Handlers read JSON with get<T>, which throws when the type does not fit, for instance a
        // number given as "op". Catching it here turns that into a failed step instead of ending
        // the run.
        try {
            it->second(ctx);
        } catch (const std::exception& e) {
            ctx.fail(fmt::format("step \"{}\" failed: {}", key, e.what()));
        }
    }
    if (ctx.failed) ++errors_;
    return !ctx.failed;
}

void ScenarioRunner::registerCoreSteps() {
    addStep("load", [this](StepContext& c) {
        bool ok = false;
        auto& e = engine();
        // The scene is looked up before loading, so that an unknown scene gives a different
        // message from a load that fails.
        if (c.arg.is_string()) {
            if (!e.sceneList().byName(c.arg.get<std::string>()))
                return c.fail("no scene named \"" + c.arg.get<std::string>() + "\"");
            ok = e.loadScene(c.arg.get<std::string>());
        } else if (c.arg.is_number_integer()) {
            if (!e.sceneList().byIndex(c.arg.get<int>()))
                return c.fail(fmt::format("no scene with build index {}", c.arg.get<int>()));
            ok = e.loadScene(c.arg.get<int>());
        } else {
            return c.fail("load takes a scene name or a build index");
        }
        if (!ok) return c.fail("the scene could not be loaded");
        // The load happens at the end of this frame; the step ends after the new scene's first frame.
        frame();
        frame();
    });
    addStep("wait", [this](StepContext& c) {
        // Written as the negation of the valid range, so that a NaN, for which every comparison is
        // false, is refused as well.
        if (!c.arg.is_number() || !(c.arg.get<double>() >= 0 && c.arg.get<double>() <= kMaxWaitSeconds))
            return c.fail(fmt::format("wait takes a number of seconds from 0 to {}", kMaxWaitSeconds));
        waitSeconds(c.arg.get<double>());
    });
    addStep("frames", [this](StepContext& c) {
        // Unsigned JSON integers above the signed range would read as negative.
        const bool count =
            c.arg.is_number_integer() &&
            (c.arg.is_number_unsigned() ? c.arg.get<uint64_t>() <= uint64_t(kMaxFrames)
                                        : c.arg.get<int64_t>() >= 0 && c.arg.get<int64_t>() <= kMaxFrames);
        if (!count) return c.fail(fmt::format("frames takes a count from 0 to {}", kMaxFrames));
        frames(static_cast<int>(c.arg.get<int64_t>()));
    });
    // Calls one operation on a component found by its type name. The checks go from the type to a
    // live component to the operation, so the message names the first thing that is missing. Once
    // they pass, a refused call is reported as a wrong argument type.
    addStep("call", [this](StepContext& c) {
        if (!c.arg.is_object() || !c.arg.contains("type") || !c.arg.contains("op"))
            return c.fail("call needs \"type\" and \"op\"");
        std::string type = c.arg["type"].get<std::string>(), op = c.arg["op"].get<std::string>();
        if (!eng::TypeRegistry::global().byName(type)) return c.fail("no component type named " + type);
        eng::Component* comp = engine().findComponentByTypeName(type);
        if (!comp) return c.fail("no active component of type " + type);
        const eng::OpInfo* info = comp->type().op(op);
        if (!info) return c.fail(type + " has no operation " + op);
        eng::Value v;
        // "args" may be left out; `v` then keeps its default value. Both `call` and `send` take a
        // list, but with one element at most.
        json args = c.arg.value("args", json::array());
        if (!args.is_array() || args.size() > 1) return c.fail("operations take at most one argument");
        if (!args.empty() && !jsonToValue(args[0], v)) return c.fail("arguments are plain values");
        if (!engine().call(*comp, op, v))
            return c.fail(fmt::format("{}.{} takes a {} argument", type, op, eng::kindName(info->arg)));
    });
    // Unlike `call`, this addresses an object by name and leaves it to SendMessage to reach the
    // components.
    addStep("send", [this](StepContext& c) {
        if (!c.arg.is_object() || !c.arg.contains("object") || !c.arg.contains("op"))
            return c.fail("send needs \"object\" and \"op\"");
        std::string name = c.arg["object"].get<std::string>(), op = c.arg["op"].get<std::string>();
        eng::GameObject* go = engine().find(name);
        if (!go) return c.fail("no active object named " + name);
        eng::Value v;
        json args = c.arg.value("args", json::array());
        if (!args.is_array() || args.size() > 1) return c.fail("operations take at most one argument");
        if (!args.empty() && !jsonToValue(args[0], v)) return c.fail("arguments are plain values");
        // SendMessage's outcome is not looked at here, so the step makes sure beforehand that at
        // least one component has the operation.
        bool any = false;
        for (eng::Component* comp : go->components())
            if (comp->type().op(op)) any = true;
        if (!any) return c.fail("no component of " + name + " has an operation " + op);
        go->SendMessage(op, v);
    });
    // Writes one saved value. The keys are tried in the order int, float, string, and the first
    // with a fitting value wins. "float" accepts a whole number, so 2 is stored as a float,
    // whereas 1.5 under "int" does not match.
    addStep("pref", [this](StepContext& c) {
        if (!c.arg.is_object() || !c.arg.contains("key") || !c.arg["key"].is_string())
            return c.fail("pref needs \"key\" and one of \"int\", \"float\", \"string\"");
        std::string key = c.arg["key"].get<std::string>();
        auto& p = rt_.prefs();
        if (c.arg.contains("int") && c.arg["int"].is_number_integer())
            p.setInt(key, c.arg["int"].get<int32_t>());
        else if (c.arg.contains("float") && c.arg["float"].is_number())
            p.setFloat(key, c.arg["float"].get<float>());
        else if (c.arg.contains("string") && c.arg["string"].is_string())
            p.setString(key, c.arg["string"].get<std::string>());
        else
            c.fail("pref needs one of \"int\", \"float\", \"string\" with a value of that type");
    });
    // Traces a value without changing the game. The argument itself is the line's text, so the
    // output shows what was asked. If several keys are given, the first match in this order
    // counts: pref, time_scale, scene, type with field, object.
    addStep("get", [this](StepContext& c) {
        const json& a = c.arg;
        if (!a.is_object()) return c.fail("get takes an object");
        if (a.contains("pref")) {
            eng::PrefValue v = rt_.prefs().get(a["pref"].get<std::string>());
            trace_.emit("get", a, ojson{{"value", prefValueJson(v)}, {"type", eng::typeName(v.type)}});
        } else if (a.contains("time_scale")) {
            trace_.emit("get", a, ojson{{"value", engine().time().timeScale}});
        } else if (a.contains("scene")) {
            const auto& s = engine().activeScene();
            // With no scene active the name is empty and the value becomes null.
            ojson v = s.name.empty() ? ojson(nullptr) : ojson{{"name", s.name}, {"index", s.buildIndex}};
            trace_.emit("get", a, ojson{{"value", v}});
        } else if (a.contains("type") && a.contains("field")) {
            std::string type = a["type"].get<std::string>(), field = a["field"].get<std::string>();
            if (!eng::TypeRegistry::global().byName(type)) return c.fail("no component type named " + type);
            eng::Component* comp = engine().findComponentByTypeName(type);
            if (!comp) return c.fail("no active component of type " + type);
            const eng::FieldInfo* f = comp->type().field(field);
            if (!f) return c.fail(type + " has no field " + field);
            // The inspected value goes through text into ordered_json, which keeps the keys in the
            // order they were dumped.
            trace_.emit("get", a, ojson{{"value", ojson::parse(f->inspect(*comp).dump())}});
        } else if (a.contains("object")) {
            // An object that is not found is a valid answer, traced as null, while `send` treats
            // it as a failure. The text lookup is skipped in that case.
            eng::GameObject* go = engine().find(a["object"].get<std::string>());
            ojson v = go ? ojson::parse(eng::Inspectors::object(go).dump()) : ojson(nullptr);
            // An object that carries a text widget also shows what it reads.
            if (const auto* t = go ? go->GetComponent<eng::ui::Text>() : nullptr) v["text"] = t->text;
            trace_.emit("get", a, ojson{{"value", v}});
        } else {
            c.fail("get takes \"pref\", \"type\" and \"field\", \"object\", \"time_scale\" or \"scene\"");
        }
    });
    // Passes true to applicationPause for "background" and false for "foreground". No frame is run
    // here, so a scenario that wants to see later effects adds a `frames` or `wait` step.
    addStep("app_state", [this](StepContext& c) {
        if (c.arg == "background")
            rt_.applicationPause(true);
        else if (c.arg == "foreground")
            rt_.applicationPause(false);
        else
            c.fail("app_state is \"background\" or \"foreground\"");
    });
}

}  // namespace sniper
