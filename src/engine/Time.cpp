#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

float Time::time() {
    return static_cast<float>(World::Current().clock().time);
}
double Time::timeAsDouble() {
    return World::Current().clock().time;
}
float Time::deltaTime() {
    return static_cast<float>(World::Current().clock().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().clock().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return World::Current().clock().unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(World::Current().clock().unscaledDeltaTime);
}
float Time::timeScale() {
    return World::Current().clock().timeScale;
}
void Time::timeScale(float value) {
    World::Current().SetTimeScale(value);
}
float Time::fixedDeltaTime() {
    return World::Current().clock().fixedDeltaTime;
}
std::int64_t Time::frameCount() {
    return World::Current().clock().frameCount;
}
double Time::wallClock() {
    return World::Current().clock().wallClock;
}

}  // namespace engine
