/*
 * Turns each log call into one LogLine and hands it on in a fixed order: standard error, then the
 * sinks, then the ring of recent lines. The level shortcuts go through Write, and one process-wide
 * state is shared by them all. LogCapture is a sink tied to an object's lifetime, registered on
 * construction and dropped on destruction.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> recent;
    bool echo = true;
    int nextSinkId = 1;
    std::vector<std::pair<int, std::function<void(const LogLine&)>>> sinks;
};

// Built on first use, so code that logs while other statics are still being initialised finds a
// ready state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    LogLine line{level, std::string(text)};
    if (s.echo) {
        // The precision argument is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    // Copy the sink list: a sink may add or remove sinks.
    auto sinks = s.sinks;
    // Sinks run before the line enters the ring, so a sink that calls Recent() does not find this
    // line there yet. A sink added during the loop first hears the next line.
    for (auto& [id, sink] : sinks) sink(line);
    s.recent.push_back(std::move(line));
    while (s.recent.size() > RecentCapacity()) s.recent.pop_front();
}

std::vector<LogLine> Log::Recent() {
    const auto& r = State().recent;
    return {r.begin(), r.end()};
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}
bool Log::EchoToStderr() {
    return State().echo;
}

int Log::AddSink(std::function<void(const LogLine&)> sink) {
    LogState& s = State();
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink captures this, which is why a capture cannot be copied. lines_ is declared before id_,
// so it exists by the time the sink is registered.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

std::size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
