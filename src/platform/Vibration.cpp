/*
 * Keeps one process-wide switch and call record behind the static methods; Vibrate checks the
 * duration, then the switch, and only then appends to the record.
 */
#include "platform/Vibration.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace platform {
namespace {

struct VibrationState {
    bool enabled = true;
    std::vector<VibrationCall> calls;
};

VibrationState& State() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // it constructed.
    static VibrationState state;
    return state;
}

}  // namespace

void Vibration::Vibrate(int milliseconds) {
    // Tested before the switch, so a bad duration is logged even while vibration is off.
    if (milliseconds <= 0) {
        engine::Log::Warning("Vibration::Vibrate: ignored a duration of " +
                             std::to_string(milliseconds) + " ms");
        return;
    }
    VibrationState& s = State();
    if (!s.enabled) return;
    const engine::World* world = engine::World::CurrentOrNull();
    // Keep the newest calls only, so a long session does not grow the record.
    if (s.calls.size() >= Vibration::kRecordCapacity)
        s.calls.erase(s.calls.begin(), s.calls.begin() + Vibration::kRecordCapacity / 2);
    // At 1024 records the oldest 512 have just been erased, leaving 513 after this push; dropping
    // half at once avoids shifting the whole vector on every call.
    s.calls.push_back({milliseconds, world ? world->GetClock().time : 0.0});
}

void Vibration::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Vibration::IsEnabled() {
    return State().enabled;
}

// Returns the live record, not a copy: a later Vibrate or Clear changes it and can invalidate
// iterators into it.
const std::vector<VibrationCall>& Vibration::Calls() {
    return State().calls;
}

void Vibration::Clear() {
    State().calls.clear();
}

}  // namespace platform
