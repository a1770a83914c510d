/*
 * Stamps a new wait onto a routine's promise with the current world's frame number, and reads that
 * world's clocks for timed waits.
 */
#include "engine/Routine.h"

#include "engine/World.h"

namespace engine {

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind) {
    p.kind = kind;
    p.setFrame = World::Current().GetClock().frameCount;
    p.condition = nullptr;
    p.signal.reset();
}
double NowGame() {
    return World::Current().GetClock().time;
}
double NowReal() {
    return World::Current().GetClock().unscaledTime;
}
}  // namespace detail

}  // namespace engine
