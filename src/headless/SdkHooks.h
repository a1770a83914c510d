#pragma once
// Wires the runner's ad, remote-configuration and analytics hooks to the
// platform's SDK stand-ins, which every build has.
#include "headless/GameHooks.h"

namespace headless {

// Sets setAdOutcome, setRemoteValue and the analytics section, leaving the
// other hooks as they are.
void AddSdkHooks(GameHooks& hooks);

}  // namespace headless
