#pragma once
// The debug log: plain lines, switchable, with listeners (the scenario trace, the console).
// Any thread may write; sinks get one line at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);
    // Game debug lines (the ones components write) can be switched off; engine errors always go out.
    static void setEnabled(bool on);
    static bool enabled();
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Plain lines to stderr for warnings and errors unless turned off (tests keep output quiet).
    static void setConsole(bool on);
};

}  // namespace eng
