/*
 * Forwards each static accessor to the clock of whichever world is current at the moment of the
 * call, so nothing is cached here and a World must exist.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

float Time::time() {
    // The clock sums in double and is narrowed on reading, so timeAsDouble keeps small steps that
    // a float loses once the total grows large.
    return static_cast<float>(World::Current().GetClock().time);
}
double Time::timeAsDouble() {
    return World::Current().GetClock().time;
}
float Time::deltaTime() {
    return static_cast<float>(World::Current().GetClock().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().GetClock().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return World::Current().GetClock().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(World::Current().GetClock().unscaledDeltaTime);
}
float Time::timeScale() {
    return World::Current().GetClock().timeScale;
}
void Time::timeScale(float value) {
    World::Current().SetTimeScale(value);
}
float Time::fixedDeltaTime() {
    return World::Current().GetClock().fixedDeltaTime;
}
std::int64_t Time::frameCount() {
    return World::Current().GetClock().frameCount;
}
double Time::wallClock() {
    return World::Current().GetClock().wallClock;
}

}  // namespace engine
