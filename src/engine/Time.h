#pragma once
// Clocks of the current world. Game time is read once at the start of a frame
// and is the same for the whole frame; during the physics phase deltaTime is
// the physics step.
#include <cstdint>

namespace engine {

// The clocks one world keeps; World::Step advances them.
struct Clock {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;
    double wallClock = 0;
    bool manualWallClock = false;
};

// The current world's clocks.
class Time {
  public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float timeScale();
    static void timeScale(float value);  // negative values count as 0
    static float fixedDeltaTime();
    static std::int64_t frameCount();
    // Seconds since the Unix epoch; manual in tests and headless runs.
    static double wallClock();
};

}  // namespace engine
