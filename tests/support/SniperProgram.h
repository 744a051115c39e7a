#pragma once
// For tests of the real `sniper` executable: a folder of its own (removed afterwards) for the save,
// scenario files and configuration, the program run with arguments, and its trace read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace testsupport {

inline std::string sniperPath() {
    return std::string(SNIPER_BINARY_DIR) + "/app/sniper";
}

// The JSON lines of a trace; other lines (the demo's own) are left out.
inline std::vector<nlohmann::json> traceLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    size_t begin = 0;
    for (size_t end; (end = out.find('\n', begin)) != std::string::npos; begin = end + 1) {
        auto j = nlohmann::json::parse(out.substr(begin, end - begin), nullptr, false);
        if (j.is_object()) lines.push_back(std::move(j));
    }
    return lines;
}

// The trace's `log` lines of one level ("warning" or "error") that contain `text`.
inline std::vector<std::string> logged(const std::string& out, const std::string& level,
                                       const std::string& text) {
    std::vector<std::string> found;
    for (const auto& l : traceLines(out))
        if (l.contains("log") && l.value("level", "") == level &&
            l["log"].get<std::string>().find(text) != std::string::npos)
            found.push_back(l["log"]);
    return found;
}

// How often `text` occurs in `s`.
inline size_t occurrences(const std::string& s, const std::string& text) {
    size_t n = 0;
    for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + text.size())) ++n;
    return n;
}

class SniperProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = makeTempDir("sniper-program");
        data = dir / "data";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes a file in the test's folder; returns its path.
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string scenario(const nlohmann::json& steps, const std::string& name = "steps.json") {
        return file(name, steps.dump());
    }
    // `sniper ARGS...` to its end.
    Finished sniper(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        args.insert(args.begin(), sniperPath());
        return runToEnd(args, env);
    }
    std::filesystem::path save() const { return data / "prefs.db"; }

    std::filesystem::path dir, data;
};

}  // namespace testsupport
