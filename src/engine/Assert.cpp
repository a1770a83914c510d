/*
 * Keeps one process-wide assertion handler, which AssertFailed calls with the details of the
 * broken check.
 */
#include "engine/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

void LogAndAbort(const AssertFailure& f) {
    Log::Error(std::string("assertion failed: ") + f.message + " (" + f.condition + ") at " +
               f.file + ":" + std::to_string(f.line));
    std::abort();
}

AssertHandler handler = LogAndAbort;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
    AssertHandler previous = handler;
    // Null selects the default, so handler can be called without a check.
    handler = next ? next : LogAndAbort;
    return previous;
}

namespace detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    handler(AssertFailure{condition, message, file, line});
    // Reached only if the handler returns; one that throws leaves before this line.
    std::abort();
}
}  // namespace detail

}  // namespace engine
