#pragma once
// What the headless runner needs from the game, as optional callbacks, so the
// runner builds and runs before (and without) the game. A command whose hook
// is missing stops the run with "not available in this build" (exit 2); a
// missing snapshot section is null.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/World.h"

namespace headless {

struct GameHooks {
    using Section = std::function<nlohmann::ordered_json(engine::World&)>;

    // Registers and loads the scenes (the loading scene, which goes on to the
    // game scene). Runs once, after the script's leading `set` commands.
    std::function<void(engine::World&)> buildGame;

    // The player's world position; empty while there is no player.
    std::function<std::optional<engine::Vector3>(engine::World&)> playerPosition;
    // Where a walk-to target stands: kind "station" (arg "N" or "N/CHILD") or
    // "point" (arg start, desk, exit or bin). Empty for an unknown target.
    // `name:` targets are found by the runner itself.
    std::function<std::optional<engine::Vector3>(engine::World&, const std::string& kind,
                                                 const std::string& arg)>
        resolveTarget;
    // For a target resolveTarget does not know: what there is instead, e.g.
    // "station:0 has Model, PickupZone". Optional.
    std::function<std::string(engine::World&, const std::string& kind, const std::string& arg)>
        knownTargets;

    // How the next rewarded ad ends: "reward", "close", "fail" or "unready".
    std::function<void(engine::World&, const std::string& outcome)> setAdOutcome;
    // How the next app-open ad load or show goes: "fill" or "nofill" after
    // `seconds`, "close" after `seconds` on screen, or "fail" to present.
    std::function<void(engine::World&, const std::string& outcome, double seconds)>
        setAppOpenOutcome;
    // A remote-configuration value for the next fetch (a JSON scalar).
    std::function<void(engine::World&, const std::string& key, const nlohmann::ordered_json& value)>
        setRemoteValue;

    // One upgrade or hire, as the upgrade panels make it: kind (see
    // docs/headless.md), store number, and whether a rewarded ad paid for it.
    // Returns an error for an unknown kind.
    std::function<std::optional<std::string>(engine::World&, const std::string& kind, int store,
                                             bool ads)>
        upgrade;

    // Snapshot sections owned by the game.
    Section player, store, customers, staff, thieves, analytics;
};

}  // namespace headless
