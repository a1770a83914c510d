#pragma once
// A real game scene, headless, started from a store document the test
// writes: the pools, the stores, the player, the camera, the game controller,
// and the ads and analytics services that the loading scene would bring.
// Every store is in memory; the seed is fixed; the frame is the real one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "builder/DataManager.h"
#include "data/GameSave.h"
#include "data/Storage.h"
#include "engine/AppInfo.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/AdMediation.h"
#include "platform/Analytics.h"
#include "platform/KeyValueStore.h"
#include "platform/SdkSettings.h"
#include "platform/Vibration.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/CheckUnlock.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionTracker.h"
#include "services/ItemPrice.h"
#include "support/Files.h"
#include "support/ProcessState.h"

namespace floor_test {

namespace fs = std::filesystem;

constexpr float kStep = 0.02f;

// One station entry of a store record.
inline BaseBuildData Entry(int group, BuildType type, bool key, bool locked, float price,
                           engine::Vector3 pos, bool ads = false) {
    BaseBuildData s;
    s.IDUnlock = group;
    s.isKey = key;
    s.type = type;
    s.pos = pos;
    s.isLock = locked;
    s.coinUnlock = locked ? price : 0.f;
    s.defaultCoin = price;
    s.unlockAds = ads;
    return s;
}

inline TestData Record(int store, int unlockStep, std::vector<BaseBuildData> stations) {
    TestData r;
    r.LevelSpawn = store;
    r.indexUnlockDone = unlockStep;
    r.numberCusToUnlock = 30;
    r.CoinEarnToUnlock = 3000;
    r.level_staff_speed = 1;
    r.level_staff_pizza = 1;
    r.buildDatas = std::move(stations);
    return r;
}

class FloorGame : public testing::Test {
  protected:
    // Well-formed placeholder keys and ad units for the ads manager.
    static platform::SdkSettings TestSdkSettings() {
        platform::SdkSettings settings;
        settings.adSdkKey = platform::Secret(std::string(80, 'K') + "_-abcd");
        settings.androidUnits = {platform::Secret("00000000000000a1"),
                                 platform::Secret("00000000000000a2"),
                                 platform::Secret("00000000000000a3")};
        settings.iosUnits = settings.androidUnits;
        settings.attributionDevKey = platform::Secret("DevKey0000000000000000");
        return settings;
    }

    void SetUp() override {
        root_ = testing_support::MakeTempDir("floortest");
        ASSERT_FALSE(root_.empty());
        engine::SetDataDir(root_ / "data");
        engine::Random::InitState(7);
        // The opening tutorial is done: the stored document is kept at start.
        Storage::Tutorial(true);
        Storage::CurrentTut(1);
        Storage::TutorialWater(true);
        Storage::CarTutorial(true);
    }

    void TearDown() override {
        world_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Starts the game on `doc`, which is both the stores' defaults and the
    // stored document: the scene is built and its first frame runs.
    void Launch(const GameSave& doc) {
        const fs::path content = root_ / "content";
        fs::create_directories(content);
        for (const auto& file : fs::directory_iterator(engine::Resources::ContentDir()))
            if (file.is_regular_file())
                fs::copy_file(file.path(), content / file.path().filename(),
                              fs::copy_options::overwrite_existing);
        const std::string text = engine::ToJson(doc);
        std::ofstream(content / "baseGameSave.json") << text;
        engine::Resources::SetContentDir(content);
        engine::Prefs::SetString(DataManager::kSaveKey, text);
        world_ = std::make_unique<engine::World>();
        auto& w = *world_;
        const platform::SdkSettings settings = TestSdkSettings();
        auto* analytics = w.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        analytics->listObj.assign(FloorTemplates::kRemotePricedItems.begin(),
                                  FloorTemplates::kRemotePricedItems.end());
        auto* tracker =
            w.CreateGameObject("AttributionTracker")->AddComponent<AttributionTracker>();
        tracker->devKey = settings.attributionDevKey;
        ads_ = w.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        ads_->sdkSettings = settings;
        ads_->isLoadDone = true;
        // As in the loading scene: the services are up before the game scene.
        world_->Step(kStep);
        EXPECT_TRUE(StepUntil([] { return AnalyticsManager::GuardR(); }, 2.f));
        RegisterFloorTemplates(w);
        BuildGameScene(w);
        Step();
    }

    // Starts the game scene on whatever the stores hold now (no document
    // written), from the shipped content: a launch, or a relaunch after
    // world_ was reset.
    void LaunchStored() {
        world_ = std::make_unique<engine::World>();
        auto& w = *world_;
        w.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        ads_ = w.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        ads_->sdkSettings = TestSdkSettings();
        ads_->isLoadDone = true;
        RegisterContent(w);
        ASSERT_TRUE(w.LoadScene(GameScene::kSceneName));
        Step();
    }

    // Two stores; store 1 holds one locked table unless given.
    GameSave Document(TestData store0, std::optional<TestData> store1 = std::nullopt) {
        GameSave doc;
        doc.dataSave.push_back(std::move(store0));
        doc.dataSave.push_back(
            store1 ? *store1
                   : Record(1, 1,
                            {Entry(0, BUILD_TABLE_1, true, true, 500.f, {300.f + 6.f, 0.f, 4.f})}));
        return doc;
    }

    engine::World& world() { return *world_; }
    GameManager* gm() { return GameManager::Instance(); }
    Player* player() { return gm() ? gm()->player.get() : nullptr; }
    LevelManager* store(int i) { return gm() ? gm()->LevelAt(i) : nullptr; }
    DataManager* data() { return engine::FindObjectOfType<DataManager>(); }
    AdsManager* ads() { return ads_; }
    platform::AdMediation& sdk() { return world_->Service<platform::AdMediation>(); }
    platform::Analytics& analytics() { return world_->Service<platform::Analytics>(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(kStep);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
    // Steps until `done`; false after maxSeconds of frames.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 10.f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (done()) return true;
            world_->Step(kStep);
        }
        return done();
    }

    // The live station of the current store spawned from record entry `entry`.
    template <class T = BaseBuild>
    T* StationAt(std::size_t entry) {
        DataManager* dm = data();
        if (!dm) return nullptr;
        for (std::size_t i = 0; i < dm->buildsToSave.size(); ++i)
            if (dm->RecordIndexOf(i) == entry) return dynamic_cast<T*>(dm->buildsToSave[i].get());
        return nullptr;
    }
    static CheckUnlock* PadOf(BaseBuild* station) {
        return station ? station->gameObject().GetComponentInChildren<CheckUnlock>(true) : nullptr;
    }
    static bool Shown(const engine::Component* c) {
        return c && c->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    // Puts the player at a point at once (the next physics step sees it there).
    void PutPlayer(const engine::Vector3& at) {
        Player* p = player();
        ASSERT_NE(p, nullptr);
        p->transform().position(at);
    }
    // The station entry as the stored document holds it now.
    BaseBuildData StoredEntry(int storeIndex, std::size_t entry) {
        GameSave doc;
        EXPECT_TRUE(engine::FromJson(engine::Prefs::GetString(DataManager::kSaveKey), doc, "test"));
        if (storeIndex >= static_cast<int>(doc.dataSave.size()) ||
            entry >= doc.dataSave[storeIndex].buildDatas.size()) {
            ADD_FAILURE() << "no stored entry " << entry << " in store " << storeIndex;
            return {};
        }
        return doc.dataSave[storeIndex].buildDatas[entry];
    }
    std::vector<platform::AnalyticsEvent> Events(const char* name) {
        return analytics().EventsNamed(name);
    }

    testing_support::ProcessState state_;
    fs::path root_;
    std::unique_ptr<engine::World> world_;
    AdsManager* ads_ = nullptr;
};

}  // namespace floor_test
