/*
 * Builds the start scene and moves on to the game scene when analytics is ready or a frame limit
 * is reached. BuildLoadingScene makes one object per service manager and one for LoadingHandOver.
 * The hand-over's Update polls the analytics guard, then tells the ads manager that loading is
 * done and loads the game scene.
 */
#include "content/LoadingScene.h"

#include <string>

#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "content/HudTemplates.h"
#include "engine/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/AttributionTracker.h"
#include "services/MobileNotificationsManager.h"
#include "services/SocialSdkManager.h"

void LoadingHandOver::Update() {
    // From the first hand-over on, Update does nothing, so the game scene is requested only once.
    // Before that, the frame counter rises only while analytics is not ready: with a limit of 3,
    // two frames return early and the third goes on with a warning.
    if (done_) return;
    // Unlock events are dropped until analytics is ready, so wait for it.
    if (!AnalyticsManager::GuardR() && ++frames_ < LoadingScene::kMaxWaitFrames) return;
    if (!AnalyticsManager::GuardR())
        engine::Log::Warning("Loading: analytics is not ready; starting the game without it");
    done_ = true;
    // The flag is set before the scene load is requested, and skipped if there is no ads manager.
    if (AdsManager::Ins) AdsManager::Ins->isLoadDone = true;
    world().LoadScene(GameScene::kSceneName);
}

void BuildLoadingScene(engine::World& world) {
    using engine::GameObject;
    auto* analytics = world.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    // The list comes from the floor templates' table, so an item added there reaches analytics
    // without a change here.
    analytics->listObj.assign(FloorTemplates::kRemotePricedItems.begin(),
                              FloorTemplates::kRemotePricedItems.end());
    world.CreateGameObject("AttributionTracker")->AddComponent<AttributionTracker>();
    GameObject* adsObject = world.CreateGameObject("AdsManager");
    // Under the manager, so that it outlives scene loads with it.
    GameObject* notice = MakeNoConnectionNotice(world, *adsObject);
    adsObject->AddComponent<AdsManager>()->checkInternet = notice;
    world.CreateGameObject("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
    world.CreateGameObject("SocialSdkManager")->AddComponent<SocialSdkManager>();
    world.CreateGameObject("MobileNotificationsManager")
        ->AddComponent<MobileNotificationsManager>();
    world.CreateGameObject("LoadingHandOver")->AddComponent<LoadingHandOver>();
}

void RegisterLoadingScene(engine::World& world) {
    world.RegisterScene(std::string(LoadingScene::kSceneName), BuildLoadingScene);
}
