#pragma once
// What the floor asks of the save writer and store builder. They build the
// floor, so they sit above it; the floor reaches them through this face and
// finds the live one among the shown objects of the loaded scenes.
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/World.h"

class StoreKeeper {
  public:
    // The live one, or null (no world, or none in the scenes). The last one
    // found is kept until its object is destroyed, as singletons keep theirs:
    // a store load asks for it and should not walk the scenes each time.
    static StoreKeeper* Find() {
        static engine::Ref<engine::Component> owner;
        static StoreKeeper* keeper = nullptr;
        if (owner) return keeper;
        engine::World* world = engine::World::CurrentOrNull();
        keeper = world ? world->FindObjectOfType<StoreKeeper>() : nullptr;
        owner = dynamic_cast<engine::Component*>(keeper);
        return keeper;
    }

    // Rebuilds the current store's record from the live store and writes the document.
    virtual void SaveData() = 0;
    // SaveData once, at the end of the frame before its commit (at once
    // outside a frame): every save a frame asks for lands in its commit.
    virtual void SaveSoon() = 0;
    // SaveSoon once a payment has ended; without a save writer `who` logs
    // that the payment waits for the next save.
    static void SavePayment(std::string_view who) {
        if (StoreKeeper* keeper = Find()) {
            keeper->SaveSoon();
            return;
        }
        engine::Log::Warning(std::string(who) +
                             ": no data manager; the payment reaches the save later");
    }
    // SaveSoon after a station's money pile changed, so the pile is stored
    // in the same commit as the balance a collection moved it to.
    static void SavePile() { SaveProgress(); }
    // SaveSoon after stored progress other than money changed (a customer served).
    static void SaveProgress() {
        if (StoreKeeper* keeper = Find()) keeper->SaveSoon();
    }
    // Builds store `level` from its live record, then saves.
    virtual void init(int level) = 0;
    // Saves the store left, moves the current store to `level`, builds it.
    virtual void LoadLevelInGame(int level) = 0;
    virtual void NextLevel() = 0;
    virtual void PreviousLevel() = 0;

  protected:
    ~StoreKeeper() = default;
};
