#pragma once
// Wires the runner's ad, remote-configuration and analytics hooks to the
// platform's SDK stand-ins, which every build has.
#include "headless/GameHooks.h"

namespace headless {

// Sets setAdOutcome, setAppOpenOutcome, setRemoteValue and the analytics
// section, leaving the other hooks as they are.
void AddSdkHooks(GameHooks& hooks);

// The snapshot's "sdk" section: what the app-open ad network, the local
// notifications and the social SDK were asked (empty parts for those that
// were never used).
nlohmann::ordered_json SdkSection(engine::World& world);

}  // namespace headless
