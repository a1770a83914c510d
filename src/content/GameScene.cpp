/*
 * Builds the whole game scene in code, in an order the later steps rely on: pools and audio, then
 * the save data, whose station templates feed the station pools, then the stores, player, camera,
 * canvas and fight, and last the GameManager, which is handed references to the earlier objects.
 * Components that need their fields at creation are added to an inactive object, filled in and
 * then switched on. The floor templates must be registered before the scene is built, since the
 * waiters, player and camera are instantiated from them.
 */
#include "content/GameScene.h"

#include <string>

#include "builder/DataManager.h"
#include "builder/UpgradeManager.h"
#include "content/CustomerFlow.h"
#include "content/DeliveryContent.h"
#include "content/FloorTemplates.h"
#include "content/FloorZones.h"
#include "content/HireVisitor.h"
#include "content/HudTemplates.h"
#include "content/MenuTemplates.h"
#include "content/TakeAwayLanes.h"
#include "content/Tutorials.h"
#include "data/DataOrder.h"
#include "data/GameSave.h"
#include "engine/Assert.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "framework/AllPoolContainer.h"
#include "framework/AudioManager.h"
#include "framework/CounterHelper.h"
#include "platform/Joystick.h"
#include "platform/SdkMainLoop.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/HideAbleStaff.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Staff.h"
#include "restaurant/flow/FightManager.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/BuildPooling.h"
#include "restaurant/stations/BuildUnitPoolContainer.h"
#include "services/AdsManager.h"
#include "ui/BonusWin.h"
#include "ui/MainMenu.h"

using engine::GameObject;
using engine::Log;
using engine::World;

namespace {

// The position is set in world space after parenting. The store stands at the same origin, so the
// offset from the store stays the point's own: the exit of store 1 lands at (293, 0, -13).
GameObject* MakePoint(World& world, GameObject& store, const GameScene::Point& point,
                      const engine::Vector3& origin) {
    GameObject* go = world.CreateGameObject(std::string(point.name), &store.transform());
    go->transform().position(origin + point.position);
    return go;
}

// Builds one store while it is inactive and activates it last, once its points, waiters, customer
// flow, zones and lanes are in place. The index picks name and origin without a check, so it must
// be at least 0 and below kStoreCount.
LevelManager* MakeStore(World& world, int index) {
    const engine::Vector3 origin = GameScene::kStoreOrigins[index];
    GameObject* store = world.CreateGameObject(std::string(GameScene::kStoreNames[index]));
    store->transform().position(origin);
    // Fields first: the controller sizes its groups when it is created.
    store->SetActive(false);
    auto* lm = store->AddComponent<LevelManager>();
    lm->indexUnlock = GameScene::kUnlockGroups;
    // A plain world position, unlike the points below, which the controller gets as objects. For
    // store 1 it is (296, 0, -1).
    lm->posStart = origin + GameScene::kPlayerStart.position;
    for (const auto& point : GameScene::kPoints) {
        GameObject* go = MakePoint(world, *store, point, origin);
        // Points are matched by name, so names in kPoints must stay unique: with a duplicate, the
        // later entry would win. A point that matches none of these lines still gets its object
        // under the store.
        if (point.name == GameScene::kExit.name) lm->exitPos = go;
        if (point.name == GameScene::kBin.name) lm->garbageTrans = go;
        if (point.name == GameScene::kStaffSpot.name) lm->staffTrans = go;
        if (point.name == GameScene::kPizzaUpgradeStaffSpot.name) lm->staffPizzaChangeTrans = go;
        if (point.name == GameScene::kMinigameReturn.name) lm->transMinigame = go;
    }
    // Hidden until hired; placed at their waiting spots.
    for (int i = 0; i < GameScene::kCoinStaff + GameScene::kAdStaff; ++i) {
        GameObject* go = world.Instantiate(FloorTemplates::kStaff, &store->transform());
        Staff* staff = go ? go->GetComponent<Staff>() : nullptr;
        ENGINE_ASSERT(staff, "Game scene: the staff template gives no Staff");
        go->SetActive(false);
        // The numbering runs on from the coin waiters to the ad waiter: 0 to 2 go into
        // staffInLevel, 3 into staffAds.
        staff->ID = i;
        staff->levelManager = lm;
        // Each waiter stands one unit behind the previous one, so that they don't share a spot.
        // With forward along +z, number 3 of store 0 waits at (7, 0, -11).
        go->transform().position(origin + GameScene::kStaffSpot.position -
                                 static_cast<float>(i) * engine::vec3::forward);
        (i < GameScene::kCoinStaff ? lm->staffInLevel : lm->staffAds).emplace_back(staff);
    }
    BuildCustomerFlow(world, *lm, *store, index);
    // Has to follow the point loop, which sets the bin and exit points this call reads.
    BuildFloorZones(world, *lm, *store);
    BuildTakeAwayLanes(world, *lm, *store, index);
    store->SetActive(true);
    return lm;
}

// Collects the station template of each BuildType and runs the load before returning, so what the
// caller builds afterwards comes after the load.
DataManager* MakeDataManager(World& world) {
    GameObject* go = world.CreateGameObject("DataManager");
    go->SetActive(false);
    auto* data = go->AddComponent<DataManager>();
    data->loadDone = AdsManager::LoadDone;
    for (int type = 0; type < BuildTypeCount; ++type) {
        const auto name = FloorTemplates::StationTemplate(static_cast<BuildType>(type));
        GameObject* asset = world.TemplateAsset(name);
        BaseBuild* build = asset ? asset->GetComponent<BaseBuild>() : nullptr;
        if (!build)
            Log::Error("Game scene: no station template '" + std::string(name) + "' for kind " +
                       std::to_string(type));
        // Added even when null, so that an entry's index stays equal to its BuildType.
        // AddStationPools skips the empty entries.
        data->builds.emplace_back(build);
    }
    // Must come before the activation, as must the station list and the loadDone callback:
    // anything set later would miss the load.
    engine::Resources::Load(GameScene::kBaseGameSaveAsset, data->baseGameSave);
    // The load runs here, in the creation step.
    go->SetActive(true);
    return data;
}

// Both images are also appended to the caller's list, background first. BuildGameScene passes the
// controller's own joystickImage, which is therefore filled before the controller is activated.
platform::Joystick* MakeJoystick(World& world, GameObject& canvas,
                                 std::vector<engine::Ref<engine::Image>>& images) {
    GameObject* go = world.CreateGameObject("Joystick", &canvas.transform());
    auto* stick = go->AddComponent<platform::Joystick>();
    for (const char* part : {"Background", "Handle"}) {
        GameObject* g = world.CreateGameObject(part, &go->transform());
        auto* rect = g->AddComponent<engine::RectTransform>();
        images.emplace_back(g->AddComponent<engine::Image>());
        (std::string(part) == "Handle" ? stick->handle : stick->background) = rect;
    }
    return stick;
}

// The fight place away from both stores, its two fighters, hit effects,
// health bars and the close-up camera (off until a duel starts).
FightManager* MakeFight(World& world, GameObject& canvas) {
    GameObject* go = world.CreateGameObject("FightManager");
    go->SetActive(false);
    auto* fight = go->AddComponent<FightManager>();
    GameObject* place = world.CreateGameObject("FightPlace", &go->transform());
    place->transform().position(engine::Vector3(0.f, -50.f, 0.f));
    const char* fighters[2] = {"PlayerFighter", "ThiefFighter"};
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject* fighter = world.CreateGameObject(fighters[i], &place->transform());
        fight->animators[i] = fighter->AddComponent<engine::Animator>();
        GameObject* effect = world.CreateGameObject("Hit", &fighter->transform());
        effect->SetActive(false);
        // Effect 0 shows on the thief's fighter, effect 1 on the player's.
        fight->hit[1 - i] = effect;
    }
    // Hides the fighters, the hit effects and the close-up camera in one go, since they are all
    // below this object. The health bars hang under the canvas and are not covered by it.
    place->SetActive(false);
    fight->fightPlace = place;
    fight->HPPlayerUI =
        world.CreateGameObject("HPPlayer", &canvas.transform())->AddComponent<engine::Image>();
    fight->HPEnemyUI =
        world.CreateGameObject("HPEnemy", &canvas.transform())->AddComponent<engine::Image>();
    auto* camera =
        world.CreateGameObject("CameraExtra", &place->transform())->AddComponent<engine::Camera>();
    // Switched off separately from the place, so that showing the place does not by itself turn
    // this camera on.
    camera->enabled(false);
    fight->cameraExtra = camera;
    fight->timeDelayTap = 0.15f;
    fight->showBonus = [] { BonusWin::Show(); };
    // Skipped while there is no HUD.
    fight->hudButtons = [](bool shown) {
        if (MainMenu* hud = MainMenu::Instance()) hud->DisableButton(shown);
    };
    go->SetActive(true);
    return fight;
}

}  // namespace

void AddStationPools(World& world, BuildUnitPoolContainer& registry,
                     const std::vector<engine::Ref<BaseBuild>>& templates) {
    for (const auto& prefab : templates) {
        // An empty entry is a kind whose station template was not found; it gets no pool.
        if (!prefab) continue;
        GameObject* go =
            world.CreateGameObject("Pool_" + prefab->gameObject().name(), &registry.transform());
        go->SetActive(false);
        auto* pool = go->AddComponent<BuildPooling>();
        pool->mPrefab = prefab;
        pool->mParent = go;
        pool->mAutoRelocate = false;
        go->SetActive(true);
        // A registry that is already created is past collecting its children, so the pool is added
        // by hand. BuildGameScene takes this path if its registry was created along with its
        // object.
        if (registry.created()) registry.AddPool(pool);
    }
}

void BuildGameScene(World& world) {
    world.CreateGameObject("AllPoolContainer")->AddComponent<AllPoolContainer>();
    auto* stations =
        world.CreateGameObject("BuildUnitPoolContainer")->AddComponent<BuildUnitPoolContainer>();
    // The loading scene's queue carries over; a game scene loaded on its own
    // brings one.
    if (!world.FindObjectOfType<CounterHelper>(true))
        world.CreateGameObject("CounterHelper")->AddComponent<CounterHelper>();
    GameObject* audioObject = world.CreateGameObject("AudioManager");
    // The first source below the manager plays the music.
    world.CreateGameObject("Music", &audioObject->transform())->AddComponent<engine::AudioSource>();
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->CreateAudioSources();
    // After the set-up, which would take it for an effect source: the source
    // of the sounds played without a limit.
    audio->mSFXSourceUnlimited = world.CreateGameObject("SFX_Unlimited", &audioObject->transform())
                                     ->AddComponent<engine::AudioSource>();
    world.CreateGameObject("SdkDispatcher")->AddComponent<platform::SdkDispatcher>();

    // Must precede the station pools, which are made from the builds list filled here.
    DataManager* data = MakeDataManager(world);
    AddStationPools(world, *stations, data->builds);
    world.CreateGameObject("UpgradeManager")->AddComponent<UpgradeManager>();

    std::vector<engine::Ref<LevelManager>> stores;
    // Built in index order and passed on in that order, so a store's place in levelManagers is
    // also its index into kStoreOrigins and kStoreNames.
    for (int i = 0; i < GameScene::kStoreCount; ++i) stores.emplace_back(MakeStore(world, i));
    BuildDelivery(world, stores);

    // Before the game controller: see the header.
    GameObject* playerObject = world.Instantiate(FloorTemplates::kPlayer);
    Player* player = playerObject ? playerObject->GetComponent<Player>() : nullptr;
    ENGINE_ASSERT(player, "Game scene: the player template gives no Player");
    GameObject* cameraObject = world.Instantiate(FloorTemplates::kCamera);
    CameraFollow* camera = cameraObject ? cameraObject->GetComponent<CameraFollow>() : nullptr;
    ENGINE_ASSERT(camera, "Game scene: the camera template gives no CameraFollow");

    GameObject* canvas = world.CreateGameObject("Canvas");
    GameObject* warning = world.CreateGameObject("WarningThief", &canvas->transform());
    GameObject* banner = world.CreateGameObject("BannerThief", &canvas->transform());
    BuildTutorials(world, *canvas);

    MakeFight(world, *canvas);
    RegisterHudTemplates(world);
    GameObject* go = world.CreateGameObject("GameManager");
    // Stays inactive until the fields below are set. A new field the controller needs at creation
    // belongs before the activation at the end.
    go->SetActive(false);
    auto* gm = go->AddComponent<GameManager>();
    gm->canvas = canvas;
    gm->SetStartPanel<MainMenu>();
    gm->showHud = [](bool shown) {
        if (shown)
            MainMenu::Show();
        else
            MainMenu::Hide();
    };
    // The list is moved out, so the local one must not be used after this. Steps that need the
    // stores, such as BuildDelivery, have to run earlier.
    gm->levelManagers = std::move(stores);
    gm->hireStaffAds = BuildHireVisitor(world);
    gm->player = player;
    gm->camMain = camera;
    gm->joystick = MakeJoystick(world, *canvas, gm->joystickImage);
    gm->warningThief = warning;
    gm->bannerThief = banner;
    engine::Resources::Load(GameScene::kDataOrderAsset, gm->dataOrder);
    go->SetActive(true);
}

// No scene object is made here; BuildGameScene is only stored under the scene's name.
void RegisterGameScene(World& world) {
    world.RegisterScene(std::string(GameScene::kSceneName), BuildGameScene);
}

// Has to run before the game scene is built. A floor template already registered under the same
// name is kept, so one put in earlier takes precedence over the one here.
void RegisterContent(World& world) {
    RegisterFloorTemplates(world);
    RegisterMenuTemplates(world);
    RegisterGameScene(world);
}
