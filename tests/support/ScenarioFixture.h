#pragma once
// The whole game behind the scenario runner, its trace written to a temporary file and read back
// line by line: for tests that drive the game through scenario steps and check the trace or look
// inside the running scenes. The save lives in a folder of its own, removed afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/Game.h"
#include "cli/Scenario.h"
#include "cli/Steps.h"
#include "cli/Trace.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "support/TempDir.h"

namespace testsupport {

class ScenarioTest : public ::testing::Test {
  protected:
    // What the game starts with (its save folder is set afterwards).
    virtual void configure(eng::RuntimeOptions&) {}
    // What a test adds to the game before the runner starts on it (scenes, ad bridges).
    virtual void prepare(eng::Runtime&) {}

    void SetUp() override {
        eng::Log::setConsole(false);
        dir = makeTempDir("sniper-scenario");
        startGame();
    }
    void TearDown() override {
        stopGame();
        std::filesystem::remove_all(dir);
        eng::Log::setConsole(true);
    }

    // A run of the app on the save in `dir`; stopGame and startGame again is the next run.
    void startGame() {
        eng::RuntimeOptions o;
        configure(o);
        o.dataDir = dir;
        rt = sniper::makeGame(o);
        prepare(*rt);
        out = std::tmpfile();
        trace = std::make_unique<sniper::Trace>(out);
        runner = std::make_unique<sniper::ScenarioRunner>(*rt, *trace);
        sniper::registerGameSteps(*runner);
    }
    void stopGame() {
        runner.reset();
        rt.reset();
        trace.reset();
        if (out) std::fclose(out);
        out = nullptr;
    }

    int run(const nlohmann::json& steps) { return runner->run(steps); }
    int run(const char* stepsText) { return run(nlohmann::json::parse(stepsText)); }
    // Runs a file of tests/scenarios.
    int runFile(const std::string& name) {
        std::ifstream in(std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/scenarios" / name);
        if (!in) {
            ADD_FAILURE() << "no scenario file " << name;
            return -1;
        }
        return runner->run(nlohmann::json::parse(in));
    }

    // The trace so far, one string per line.
    std::vector<std::string> textLines() {
        std::fflush(out);
        std::rewind(out);
        std::vector<std::string> v;
        std::string line;
        for (int c; (c = std::fgetc(out)) != EOF;) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            v.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) v.push_back(std::move(line));
        std::fseek(out, 0, SEEK_END);  // the trace goes on writing at the end
        return v;
    }
    std::vector<nlohmann::json> lines() {
        std::vector<nlohmann::json> v;
        for (const auto& l : textLines()) v.push_back(nlohmann::json::parse(l));
        return v;
    }
    // The lines of one kind ("scene", "get", "log", "error", ...).
    std::vector<nlohmann::json> linesWith(const std::string& kind) {
        std::vector<nlohmann::json> v;
        for (auto& l : lines())
            if (l.contains(kind)) v.push_back(std::move(l));
        return v;
    }
    // The trace's first error line, for a failure message (there may be none).
    std::string firstError() {
        auto errors = linesWith("error");
        return errors.empty() ? std::string("no error line in the trace") : errors.front().dump();
    }
    // The value of the last get step that asked for `what` (an object, a pref or a type's field).
    nlohmann::json got(const std::string& what) {
        nlohmann::json v;
        for (auto& l : linesWith("get")) {
            const auto& g = l["get"];
            if ((g.contains("object") && g["object"] == what) || (g.contains("pref") && g["pref"] == what) ||
                (g.contains("field") && g["field"] == what))
                v = l["value"];
        }
        return v;
    }
    bool logged(const std::string& line) {
        for (auto& l : linesWith("log"))
            if (l["log"] == line) return true;
        return false;
    }

    std::filesystem::path dir;
    std::unique_ptr<eng::Runtime> rt;
    std::FILE* out = nullptr;
    std::unique_ptr<sniper::Trace> trace;
    std::unique_ptr<sniper::ScenarioRunner> runner;
};

}  // namespace testsupport
