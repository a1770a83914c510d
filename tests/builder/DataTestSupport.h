#pragma once
// In-memory stores and a fresh world per test, for the save document and the
// store builder. A "launch" is a new world whose DataManager loads the
// document left by the previous one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builder/DataManager.h"
#include "data/GameSave.h"
#include "data/Storage.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"
#include "support/ProcessState.h"

namespace data_test {

// The shipped default records.
inline GameSave ShippedDefaults() {
    GameSave defaults;
    EXPECT_TRUE(engine::Resources::Load("baseGameSave", defaults));
    return defaults;
}

inline BaseBuildData Station(int group, BuildType type, bool key = false, float price = 100.f) {
    BaseBuildData s;
    s.IDUnlock = group;
    s.isKey = key;
    s.type = type;
    s.isLock = true;
    s.coinUnlock = price;
    s.defaultCoin = price;
    return s;
}

inline std::string Stored() {
    return engine::Prefs::GetString(DataManager::kSaveKey);
}

inline GameSave StoredDocument() {
    GameSave doc;
    EXPECT_TRUE(engine::FromJson(Stored(), doc, "test"));
    return doc;
}

// The opening tutorial done: launches keep the document.
inline void FinishOpeningTutorial() {
    Storage::Tutorial(true);
    Storage::CurrentTut(1);
}

class DataTest : public testing::Test {
  protected:
    void SetUp() override { world_ = std::make_unique<engine::World>(); }
    void TearDown() override { world_.reset(); }

    engine::World& world() { return *world_; }

    // A DataManager whose creation step loads with `defaults`.
    DataManager* Launch(const GameSave& defaults) {
        engine::GameObject* go = world_->CreateGameObject("DataManager");
        go->SetActive(false);
        auto* dm = go->AddComponent<DataManager>();
        dm->baseGameSave = defaults;
        go->SetActive(true);
        return dm;
    }
    // The next launch, in a new world.
    DataManager* Relaunch(const GameSave& defaults) {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        return Launch(defaults);
    }

    testing_support::ProcessState state_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace data_test
