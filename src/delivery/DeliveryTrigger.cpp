/*
 * Start sets isDone so that the first entry is accepted; after that Enter clears it and the end of
 * the run sets it again.
 */
#include "delivery/DeliveryTrigger.h"

#include "delivery/DeliveryManager.h"
#include "engine/Physics.h"
#include "restaurant/characters/Player.h"

void DeliveryTrigger::Start() {
    if (DeliveryManager* dm = DeliveryManager::Instance()) dm->isDone = true;
}

void DeliveryTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<Player>()) return;
    DeliveryManager* dm = DeliveryManager::Instance();
    if (!dm || !dm->isDone) return;
    dm->Enter();
}
