#include "restaurant/stations/Exit.h"

#include "engine/Physics.h"
#include "restaurant/characters/Customer.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Thief.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"

void Exit::OnTriggerEnter(engine::Collider& other) {
    if (auto* customer = other.GetComponent<Customer>()) customer->ReturnToPool();
    if (auto* thief = other.GetComponent<Thief>()) Escape(*thief);
}

void Exit::Escape(Thief& thief) {
    // A beaten thief stands still until its bag is out; it does not escape.
    if (thief.isDie) return;
    thief.DropCoins();
    // A thief whose fight already closed its incident leaves a later thief's
    // flag, count and warning alone.
    if (thief.incidentOpen) {
        thief.incidentOpen = false;
        GameManager::haveThief(false);
        GameManager* gm = GameManager::Instance();
        if (LevelManager* store = gm && gm->player ? gm->player->levelManager.get() : nullptr)
            store->indexThief -= 1;
        if (gm) gm->CheckWarningThief();
    }
    thief.StartToThieve();
    thief.ReturnToPool();
}
