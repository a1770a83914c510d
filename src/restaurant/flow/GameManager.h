#pragma once
// The game controller of the game scene: holds the player, the camera, the
// joystick, the thief warning and one store controller per store, runs the
// game start, the store loads and the store switch, and manages the panel
// stack of the menus. Reached everywhere as GameManager::Instance().
#include <functional>
#include <vector>

#include "data/BuildData.h"
#include "data/DataOrder.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "framework/PersistentSingleton.h"
#include "platform/Joystick.h"
#include "platform/PanelStack.h"

class CameraFollow;
class HideAbleStaff;
class LevelManager;
class Player;

class GameManager : public platform::PanelStack<PersistentSingleton<GameManager>> {
  public:
    static constexpr float kMusicVolume = 0.25f;

    // ---- editor ----
    engine::Ref<HideAbleStaff> hireStaffAds;
    engine::Ref<CameraFollow> camMain;
    engine::Ref<platform::Joystick> joystick;
    std::vector<engine::Ref<engine::Image>> joystickImage;
    // Shows (true) or hides the HUD panel; the floor cannot name the panels
    // above it, so the game scene sets this.
    std::function<void(bool)> showHud;
    engine::Ref<Player> player;
    DataOrder dataOrder;
    std::vector<BuildData> baseBuildsData;
    engine::Ref<engine::GameObject> warningThief;
    engine::Ref<engine::GameObject> bannerThief;
    std::vector<engine::Ref<LevelManager>> levelManagers;  // index = store number

    // ---- run state ----
    bool isBuildMkt = false;
    int buildUnlock = 0;  // stations unlocked or restored during this run

    // ---- stored settings ----
    static bool ShowInter();
    static void ShowInter(bool value);
    static int currentLevel();
    static void currentLevel(int value);
    static bool IsMusic();
    static void IsMusic(bool value);
    static bool IsSound();
    static void IsSound(bool value);
    static bool IsVibrate();
    static void IsVibrate(bool value);
    static bool settingJoystick();
    static void settingJoystick(bool value);
    static bool haveThief();
    static void haveThief(bool value);
    static bool isFight();
    static void isFight(bool value);

    // Checks the stored store settings before anything reads them.
    void OnCreated() override;
    // The game start.
    void Start() override;

    // Loads store `level` at start-up: reset, show, place the player, restore, save.
    void LoadLevel(int level);
    // Switches to store `level` during play and starts it.
    void LoadLevelInGame(int level);
    // Load the store after (before) `level`; the caller checks that it exists.
    void NextLevel(int level);
    void PreviousLevel(int level);
    // Hides every store, resets the player and empties both pool registries.
    void ResetLevel();
    void CheckShowInter();
    void CheckWarningThief();
    void EnableJoystick(bool b);
    void DisableMainMenu();

    // Store controller `level`, or null (logged) when there is none.
    LevelManager* LevelAt(int level) const;
    // The controller of "current_level", or null.
    LevelManager* CurrentLevelManager() const { return LevelAt(currentLevel()); }

  private:
    // Brings "level_unlock_done" within the stores and "current_level" to a
    // bought store (store 0 otherwise), logging what was wrong.
    void CheckStoredStores();
    // Shows store `level`, resets its controller and places the player there.
    LevelManager* ShowStore(int level);
};
