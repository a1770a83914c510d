#include "content/LoadingScene.h"

#include <string>

#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "framework/CounterHelper.h"
#include "content/HudTemplates.h"
#include "engine/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/AttributionTracker.h"
#include "services/MobileNotificationsManager.h"
#include "services/SocialSdkManager.h"
#include "ui/UILoading.h"

void BuildLoadingScene(engine::World& world) {
    // First, so that its follow-ups run early in each frame; it carries over.
    world.CreateGameObject("CounterHelper")->AddComponent<CounterHelper>();
    using engine::GameObject;
    auto* analytics = world.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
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

    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    engine::GameObject* screen = world.CreateGameObject("UILoading", &canvas->transform());
    screen->SetActive(false);
    auto* loading = screen->AddComponent<UILoading>();
    loading->nextScene = std::string(GameScene::kSceneName);
    loading->loadTime = LoadingScene::kLoadTime;
    auto* bar =
        world.CreateGameObject("ProgressBar", &screen->transform())->AddComponent<engine::Image>();
    bar->fillAmount(0.f);
    loading->progressBar = bar;
    loading->percentText =
        world.CreateGameObject("Percent", &screen->transform())->AddComponent<engine::Text>();
    engine::GameObject* panel = world.CreateGameObject("PanelLoading", &screen->transform());
    panel->SetActive(false);
    loading->panelLoading = panel;
    screen->SetActive(true);
}

void RegisterLoadingScene(engine::World& world) {
    world.RegisterScene(std::string(LoadingScene::kSceneName), BuildLoadingScene);
}
