#pragma once
// Broken invariants (programmer errors) go through ENGINE_ASSERT; data and
// runtime failures log a line and play goes on. The handler is replaceable:
// the default logs an error naming the place and aborts; tests install one
// that throws, so the fault fails the test that caused it. A handler that
// returns still ends the program: play never goes on past a broken invariant.
namespace engine {

struct AssertFailure {
    const char* condition;
    const char* message;
    const char* file;
    int line;
};

using AssertHandler = void (*)(const AssertFailure&);

// Installs `handler` (null: the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

namespace detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}  // namespace detail

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                                 \
    (static_cast<bool>(cond) ? static_cast<void>(0)                             \
                             : ::engine::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__))
