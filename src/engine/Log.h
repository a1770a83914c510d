#pragma once
// Leveled log: every line goes to standard error and to an in-memory ring that
// tests and the headless snapshot read. Texts are UTF-8 and kept byte for byte.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

const char* LogLevelName(LogLevel level);

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The last lines written (oldest first), at most RecentCapacity().
    static std::vector<LogLine> Recent();
    static std::size_t RecentCapacity() { return 200; }

    // Standard error can be silenced (tests, benchmarks); the ring still records.
    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();

    // Extra sinks, e.g. a capture in a test. Returns an id for RemoveSink.
    static int AddSink(std::function<void(const LogLine&)> sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Lines of the given level whose text contains `fragment`.
    std::size_t Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine
