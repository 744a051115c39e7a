#pragma once
// The headless scenario runner: runs a JSON array of steps against the game and writes a trace.
// Steps are looked up by their one key; subsystems add the steps they serve.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/Trace.h"
#include "platform/runtime/Runtime.h"

namespace sniper {

class ScenarioRunner;

// What a step handler gets: its argument (the value under the step's key) and the runner.
struct StepContext {
    ScenarioRunner& runner;
    const nlohmann::json& arg;
    const nlohmann::json& step;
    // Marks the step as failed with a reason (an "error" line; exit status 2 at the end).
    void fail(const std::string& reason);
    bool failed = false;
};

class ScenarioRunner {
  public:
    using Handler = std::function<void(StepContext&)>;
    // The longest `wait` and `frames` step: an hour of game time, so that a typing slip cannot run
    // for ever.
    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr int64_t kMaxFrames = 3600 * 60;

    ScenarioRunner(eng::Runtime& rt, Trace& trace);
    ~ScenarioRunner();

    void addStep(const std::string& key, Handler h);
    // A step that the build cannot serve: it writes an error naming what is missing.
    void addMissing(const std::string& key, const std::string& what);

    // Runs every step; returns the process exit status (0, or 2 when a step failed).
    int run(const nlohmann::json& steps);
    // Runs one step (for tests); false when it failed.
    bool runStep(const nlohmann::json& step);

    void frame();
    void frames(int n);
    void waitSeconds(double unscaled);
    eng::Runtime& runtime() { return rt_; }
    eng::Engine& engine() { return rt_.engine(); }
    Trace& trace() { return trace_; }
    int errors() const { return errors_; }

  private:
    void registerCoreSteps();
    eng::Runtime& rt_;
    Trace& trace_;
    std::map<std::string, Handler> steps_;
    int errors_ = 0;
    int logSink_ = 0;
    int sceneHook_ = 0;
    double start_ = 0;
};

// The device and networks a scenario starts with: internet, 4096 MB, a release build, and networks
// that fill every request after 0.5 s (whatever the configuration file says).
void applyScenarioDefaults(eng::Runtime& rt);

// JSON argument to an operation argument; false when it is not a plain value.
bool jsonToValue(const nlohmann::json& j, eng::Value& out);

}  // namespace sniper
