#pragma once
// The first warning or error the game logs while `action` runs: the reason
// to quote when a start-up step fails.
#include <string>

#include "engine/Log.h"

template <class Action>
bool RunNotingProblem(Action&& action, std::string* problem) {
    const int sink = engine::Log::AddSink([problem](const engine::LogLine& line) {
        if (line.level != engine::LogLevel::Info && problem->empty()) *problem = line.text;
    });
    const bool ok = action();
    engine::Log::RemoveSink(sink);
    return ok;
}
