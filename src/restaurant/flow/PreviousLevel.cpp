/*
 * Sends the player's entry to StoreGate::SwitchTo with level() - 1; from store 0 that is -1, which
 * it rejects.
 */
#include "restaurant/flow/PreviousLevel.h"

#include "data/Storage.h"
#include "restaurant/flow/StoreGate.h"

int PreviousLevel::level() {
    return Storage::CurrentLevel();
}
void PreviousLevel::level(int value) {
    Storage::CurrentLevel(value);
}

void PreviousLevel::OnTriggerEnter(engine::Collider& other) {
    if (StoreGate::IsPlayer(other)) StoreGate::SwitchTo(level() - 1, "PreviousLevel");
}
