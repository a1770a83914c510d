/*
 * Makes a carrier wait, then takes its items one per catch. Start and the exit of a served carrier
 * restart the wait through throwFood and t; stay calls count t down first and throw only once
 * throwFood is set.
 */
#include "restaurant/stations/Garbage.h"

#include "engine/Physics.h"
#include "engine/Time.h"
#include "restaurant/characters/BaseActor.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/items/ObjectSpawn.h"

BaseActor* Garbage::User(engine::Collider& other) {
    // The player and waiters; pizza-upgrade workers never.
    if (auto* player = other.GetComponent<Player>()) return player;
    return other.GetComponent<Staff>();
}

void Garbage::Start() {
    throwFood = false;
    t = timeStay;
}

void Garbage::OnTriggerEnter(engine::Collider& other) {
    if (BaseActor* carrier = User(other)) carrier->canCatch = true;
}

void Garbage::OnTriggerStay(engine::Collider& other) {
    BaseActor* carrier = User(other);
    if (!carrier) return;
    if (!throwFood) {
        t -= engine::Time::deltaTime();
        // The call that ends the wait throws nothing; the first item goes on a later contact call.
        if (t < 0.f) {
            throwFood = true;
            t = timeStay;
        }
        return;
    }
    if (carrier->objHave < 1 || !carrier->canCatch || carrier->carried.empty()) return;
    // Cleared before the throw, so further contact calls take nothing until the flag is set again.
    carrier->canCatch = false;
    carrier->objHave -= 1;
    // The stack is not re-laid out: the rest stays where it stood.
    if (ObjectSpawn* item = carrier->carried.TakeTop())
        item->MoveToGarbage(this, dynamic_cast<Player*>(carrier) != nullptr);
    carrier->DelayCatch(carrier->timeDelayCatch);
}

void Garbage::OnTriggerExit(engine::Collider& other) {
    if (!User(other)) return;
    throwFood = false;
    t = timeStay;
}
