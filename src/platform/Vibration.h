#pragma once
// Device vibration stand-in. There is no motor on the desktop: each accepted
// request is recorded (duration and game time) so tests and the headless dump
// can see what the game asked for.
//
// The global switch mirrors the player's vibration setting. A request made
// while it is off is dropped: it is not recorded, exactly as the device would
// not vibrate. The switch starts on.
#include <cstddef>
#include <vector>

namespace platform {

struct VibrationCall {
    int milliseconds = 0;
    double gameTime = 0;  // of the current world; 0 when there is none
};

class Vibration {
  public:
    // A duration of 0 or less is a caller mistake: logged and not recorded.
    static void Vibrate(int milliseconds);
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Accepted requests, oldest first.
    // The most recent calls, oldest first (at most kRecordCapacity).
    static const std::vector<VibrationCall>& Calls();
    static constexpr std::size_t kRecordCapacity = 1024;
    // Forgets the recorded requests; the switch is left as it is.
    static void Clear();
};

}  // namespace platform
