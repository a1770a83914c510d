/*
 * Reveals the flagged station on Start, then polls each frame until the current store has an
 * active drinks station, counts the tutorial once and hides itself.
 */
#include "restaurant/flow/WaterTutorial.h"

#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/stations/WaterBuild.h"

void WaterTutorial::Start() {
    if (!isDone())
        if (TutorialManager* tm = TutorialManager::Find())
            tm->ShowStation(tm->waterTut.get(), "drinks tutorial's station");
    CheckDone();
}

void WaterTutorial::Update() {
    CheckDone();
}

// isDone guards only the count; the object is hidden even if the tutorial was finished earlier.
void WaterTutorial::CheckDone() {
    LevelManager* store = TutorialManager::CurrentStore();
    if (!store || store->waterBuildsActive.empty()) return;
    if (!isDone()) {
        isDone(true);
        currentTutInGame(currentTutInGame() + 1);
        if (TutorialManager* tm = TutorialManager::Find()) tm->CheckTutDone();
    }
    End();
}
