#pragma once
// The store fixture with an upgrade manager over small tables whose entries
// differ by kind (a swapped table shows), staff objects in both stores and
// helpers to set every level at once.
#include <string>

#include "StoreTestSupport.h"
#include "builder/UpgradeManager.h"
#include "engine/NavAgent.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/characters/Wallet.h"

namespace data_test {

class UpgradeTest : public StoreTest {
  protected:
    static constexpr int kMax = 3;
    static constexpr int kStaffSlots = 3;
    static constexpr int kAdSlots = 2;

    void SetUp() override {
        StoreTest::SetUp();
        GameSave d;
        d.dataSave.resize(2);
        dm = Builder(d);
        um = world().CreateGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
        um->upgradeData = Tables();
        for (auto* lm : stores) {
            for (int i = 0; i < kStaffSlots; ++i) lm->staffInLevel.emplace_back(MakeStaff(*lm, i));
            for (int i = 0; i < kAdSlots; ++i) lm->staffAds.emplace_back(MakeStaff(*lm, 10 + i));
        }
    }

    static UpgradeData Tables() {
        UpgradeData u;
        BaseUpgradeData& d = u.data;
        d.maxLevelSpeed = d.maxLevelPizza = d.maxLevelPrice = d.maxLevel = kMax;
        d.maxLevelSpeedStaff = d.maxlevelStaffPizza = kMax;
        d.coinUpSpeed = {11, 21, 31};
        d.coinUpPlayerPizza = {12, 22, 32};
        d.coinUpPrice = {13, 23, 33};
        d.coinUpPizza = {14, 24, 34};
        d.coinUpSpeedStaff = {15, 25, 35};
        d.coinUpStaffPizza = {16, 26, 36};
        d.maxStaff = kStaffSlots;
        d.coinUpToHire = {100, 200, 300};
        return u;
    }

    Staff* MakeStaff(LevelManager& lm, int id) {
        engine::GameObject* go = world().CreateGameObject("Staff" + std::to_string(id));
        go->SetActive(false);
        go->AddComponent<engine::NavAgent>();
        auto* s = go->AddComponent<Staff>();
        s->ID = id;
        s->levelManager = &lm;
        return s;
    }

    // Tables shown in store `store`'s active list.
    void OpenTables(int store, int n) {
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = world().CreateGameObject("Table");
            go->SetActive(false);
            stores[store]->coinBuildsActive.emplace_back(go->AddComponent<CoinBuild>());
        }
    }

    // Every kind at its maximum and every hire made: nothing is reported.
    void EverythingAtTop() {
        Storage::PlayerSpeed(kMax);
        Storage::PlayerPizza(kMax);
        Storage::LevelPrice(kMax);
        for (int s = 0; s < 2; ++s) {
            dm->speed_staff[s] = kMax;
            dm->pizza_staff[s] = kMax;
            dm->staffNumber[s] = kStaffSlots;
            stores[s]->numberStaff = kStaffSlots;
        }
    }

    DataManager* dm = nullptr;
    UpgradeManager* um = nullptr;
};

}  // namespace data_test
