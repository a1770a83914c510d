#include "engine/Routine.h"

#include "engine/World.h"

namespace engine {

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind) {
    p.kind = kind;
    p.setFrame = World::Current().clock().frameCount;
    p.condition = nullptr;
    p.signal.reset();
}
double NowGame() {
    return World::Current().clock().time;
}
double NowReal() {
    return World::Current().clock().unscaledTime;
}
}  // namespace detail

}  // namespace engine
