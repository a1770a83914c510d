#pragma once
// The scene's tutorial manager: the three tutorials (opening, drinks,
// upgrade), the stations the store builder flags for them, and the run's
// tutorial progress over the stored settings.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "framework/SceneSingleton.h"
#include "restaurant/flow/Tutorial.h"

class BaseBuild;
class BuildObject;
class CoinBuild;
class LevelManager;
class WaterBuild;

class TutorialManager : public SceneSingleton<TutorialManager> {
  public:
    static constexpr int kOpening = 0;
    static constexpr int kDrinks = 1;
    static constexpr int kUpgrade = 2;

    // ---- editor ----
    std::vector<engine::Ref<Tutorial>> listTut;  // kOpening, kDrinks, kUpgrade
    int maxTutInGame = 2;
    // Shows the HUD panel and closes the upgrade panel; set by the scene that
    // has those panels (nothing happens while unset).
    std::function<void()> showHud;
    std::function<void()> hideUpgradePanel;

    // ---- set by the store builder ----
    engine::Ref<BuildObject> pizzaTut;
    engine::Ref<CoinBuild> tableTut;
    engine::Ref<WaterBuild> waterTut;

    // ---- run state ----
    bool isUpgradeDone = false;
    bool isOnUpgrade = false;

    // Stored settings.
    static int currentTut();
    static void currentTut(int value);
    static int currentTutInGame() { return currentTut(); }
    static void currentTutInGame(int value) { currentTut(value); }
    static bool isTutorial();
    static void isTutorial(bool value);
    static bool isWaterDone();
    static void isWaterDone(bool value);
    static bool isDoneUpgrade();
    static void isDoneUpgrade(bool value);

    // The scene's manager, or null; never makes one.
    static TutorialManager* Find();

    // After the camera's opening move.
    void StartInGame();
    // Shows tutorial `level` of listTut while tutorials run.
    void EnableTutLevel(int level);
    // "tutorial" false once every tutorial is done.
    void CheckTutDone();
    void UIUpgrade(bool show);
    void UpgradeAction(bool show);
    // The opening tutorial's hint-free mode.
    void DisableTUT(bool a);

    // The player's store controller, or null.
    static LevelManager* CurrentStore();
    // `station` when it is a station of the current store; null (logged)
    // otherwise, so a station left from another store's build is never shown.
    BaseBuild* OfCurrentStore(BaseBuild* station, std::string_view what) const;
    // Shows a tutorial station of the current store.
    void ShowStation(BaseBuild* station, std::string_view what) const;
    // The HUD panel, through showHud.
    void ShowHud() const;

    // Tutorial `level` of listTut as a T, or null.
    template <class T>
    T* Get(int level) const {
        if (level < 0 || level >= static_cast<int>(listTut.size())) return nullptr;
        return dynamic_cast<T*>(listTut[static_cast<std::size_t>(level)].get());
    }
};
