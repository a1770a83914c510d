/*
 * Checks a requested store switch in a fixed order, game controller, thief, then range, and calls
 * LoadLevelInGame only when all three pass. Each refusal is logged under the gate's name and
 * returns false with the current store left as it is.
 */
#include "restaurant/flow/StoreGate.h"

#include <algorithm>
#include <string>

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"

bool StoreGate::IsPlayer(const engine::Collider& other) {
    return other.gameObject().GetComponent<Player>() != nullptr;
}

bool StoreGate::SwitchTo(int target, std::string_view gate) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::Log::Warning(std::string(gate) + ": no game controller; no store switch");
        return false;
    }
    if (GameManager::haveThief()) {
        engine::Log::Info(std::string(gate) + ": a thief is in the store; no store switch");
        return false;
    }
    const int stores = static_cast<int>(gm->levelManagers.size());
    // The stores bought are 0 to "level_unlock_done"; the game start treats
    // a current store beyond them as damage.
    const int open = std::min(stores - 1, Storage::LevelUnlockDone());
    // With five stores and LevelUnlockDone() at 2, open is 2, so target 2 loads and 3 is refused.
    // With an empty store list open is at most -1 and every target is refused, which keeps the
    // index within levelManagers.
    if (target < 0 || target > open) {
        engine::Log::Warning(std::string(gate) + ": store " + std::to_string(target) +
                             " does not exist or is not bought (stores 0 to " +
                             std::to_string(open) + " are open); the gate does nothing");
        return false;
    }
    gm->LoadLevelInGame(target);
    return true;
}
