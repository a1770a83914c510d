/*
 * Starts the game in the stored store and moves the player between stores. Every load follows one
 * path: ResetLevel hides all stores and empties the pools, the target is shown, reset and given
 * the player, then StoreKeeper handles its data. Start and LoadLevelInGame go on to run the
 * store's StartInGame, whereas NextLevel and PreviousLevel stop after the data step. Settings are
 * read from and written to Storage on each call, so no copy here can go stale.
 */
#include "restaurant/flow/GameManager.h"

#include <string>

#include "data/Storage.h"
#include "data/StoreKeeper.h"
#include "engine/Log.h"
#include "framework/AllPoolContainer.h"
#include "framework/AudioCollection.h"
#include "framework/AudioManager.h"
#include "platform/Vibration.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/flow/TutorialManager.h"
#include "restaurant/stations/BuildUnitPoolContainer.h"

using engine::Log;

bool GameManager::ShowInter() {
    return Storage::ShowInter();
}
void GameManager::ShowInter(bool value) {
    Storage::ShowInter(value);
}
int GameManager::currentLevel() {
    return Storage::CurrentLevel();
}
void GameManager::currentLevel(int value) {
    Storage::CurrentLevel(value);
}
bool GameManager::IsMusic() {
    return Storage::MusicSetting();
}
void GameManager::IsMusic(bool value) {
    Storage::MusicSetting(value);
}
bool GameManager::IsSound() {
    return Storage::SoundSetting();
}
void GameManager::IsSound(bool value) {
    Storage::SoundSetting(value);
}
bool GameManager::IsVibrate() {
    return Storage::VibrateSetting();
}
void GameManager::IsVibrate(bool value) {
    Storage::VibrateSetting(value);
}
bool GameManager::settingJoystick() {
    return Storage::JoystickSetting();
}
void GameManager::settingJoystick(bool value) {
    Storage::JoystickSetting(value);
}
// FightManager and LevelManager have accessors for this same stored flag, so a change made through
// one is seen by all.
bool GameManager::haveThief() {
    return Storage::HaveThief();
}
void GameManager::haveThief(bool value) {
    Storage::HaveThief(value);
}
bool GameManager::isFight() {
    return Storage::IsMinigame();
}
void GameManager::isFight(bool value) {
    Storage::IsMinigame(value);
}

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

// Every lookup by store number passes through here, so callers need only test for null; the bad
// number is already logged.
LevelManager* GameManager::LevelAt(int level) const {
    if (level >= 0 && level < static_cast<int>(levelManagers.size()))
        if (LevelManager* lm = levelManagers[level].get()) return lm;
    Log::Error("GameManager: there is no store " + std::to_string(level));
    return nullptr;
}

void GameManager::OnCreated() {
    PanelStack::OnCreated();
    // The singleton base may have rejected this object, and only the instance that Instance()
    // returns may correct the stored settings.
    if (destroyed() || !IsAlive() || Instance() != this) return;
    CheckStoredStores();
}

// With 4 stores, a stored unlock of 9 becomes 3 and -1 becomes 0. The unlock value is corrected
// first because the current level is then compared with it: level 2 with unlock 1 falls back to
// store 0. With no stores nothing is changed.
void GameManager::CheckStoredStores() {
    const int stores = static_cast<int>(levelManagers.size());
    if (stores == 0) return;
    const int bought = Storage::LevelUnlockDone();
    const int lastStore = stores - 1;
    if (bought < 0 || bought > lastStore) {
        const int clamped = bought < 0 ? 0 : lastStore;
        Log::Error("GameManager: stored \"level_unlock_done\" " + std::to_string(bought) +
                   " is outside 0.." + std::to_string(lastStore) + "; using " +
                   std::to_string(clamped));
        Storage::LevelUnlockDone(clamped);
    }
    const int level = currentLevel();
    if (level < 0 || level >= stores) {
        Log::Error("GameManager: stored \"current_level\" " + std::to_string(level) +
                   " names no store; starting in store 0");
        currentLevel(0);
    } else if (level > Storage::LevelUnlockDone()) {
        Log::Error("GameManager: stored \"current_level\" " + std::to_string(level) +
                   " names a store not bought (\"level_unlock_done\" " +
                   std::to_string(Storage::LevelUnlockDone()) + "); starting in store 0");
        currentLevel(0);
    }
}

void GameManager::Start() {
    // Both flags are stored, so values left by an earlier run would otherwise survive into this
    // one.
    haveThief(false);
    isFight(false);
    SetShown(warningThief, false);
    SetShown(bannerThief, false);

    CheckStoredStores();
    const int level = currentLevel();
    // The second load repeats the first in full.
    LoadLevel(level);
    LoadLevel(level);

    platform::Vibration::SetEnabled(IsVibrate());
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->EnableMusic(IsMusic());
        audio->EnableSFX(IsSound());
        audio->PlayMusic(AudioCollection::Instance().GetMusicClip(0), true, 0.f, kMusicVolume);
    }
    EnableJoystick(settingJoystick());
    CheckShowInter();

    // LoadLevel does not set player->levelManager itself, hence the fallback to the store that was
    // just loaded.
    LevelManager* store = player ? player->levelManager.get() : nullptr;
    if (!store) {
        Log::Error(
            "GameManager: the player is not bound to a store at the game start; "
            "starting the current store");
        store = LevelAt(level);
    }
    if (store) store->StartInGame();
}

LevelManager* GameManager::ShowStore(int level) {
    LevelManager* lm = LevelAt(level);
    if (!lm) return nullptr;
    lm->gameObject().SetActive(true);
    lm->ResetLevel();
    if (Player* p = player.get()) p->transform().position(lm->posStart);
    return lm;
}

// Pass a number that LevelAt knows, since the reset runs before the lookup. Start meets this by
// checking the stored level first.
void GameManager::LoadLevel(int level) {
    ResetLevel();
    if (!ShowStore(level)) return;
    if (StoreKeeper* data = StoreKeeper::Find()) data->init(level);
}

// The target is looked up before anything is hidden, so a bad number leaves the running store as
// it was. All controllers are reset, not just the target's, which clears the lists of the store
// being left.
void GameManager::LoadLevelInGame(int level) {
    LevelManager* target = LevelAt(level);
    if (!target) return;
    ResetLevel();
    for (auto& lm : levelManagers)
        if (lm) lm->ResetLevel();
    target->gameObject().SetActive(true);
    if (Player* p = player.get()) {
        p->transform().position(target->posStart);
        p->levelManager = target;
    }
    if (StoreKeeper* data = StoreKeeper::Find()) data->LoadLevelInGame(level);
    // Has to come last: the store opens its groups by indexUnlockDone and needs its data in place
    // by then.
    target->StartInGame();
}

// Takes the number of the store being left, so NextLevel(1) loads store 2.
void GameManager::NextLevel(int level) {
    // A store that does not exist is no target: nothing is hidden or reset.
    if (!LevelAt(level + 1)) return;
    ResetLevel();
    if (!ShowStore(level + 1)) return;
    if (StoreKeeper* data = StoreKeeper::Find()) data->NextLevel();
}

void GameManager::PreviousLevel(int level) {
    if (!LevelAt(level - 1)) return;
    ResetLevel();
    if (!ShowStore(level - 1)) return;
    if (StoreKeeper* data = StoreKeeper::Find()) data->PreviousLevel();
}

// Only hides the stores; their controllers keep their lists until the caller resets them through
// ShowStore or directly.
void GameManager::ResetLevel() {
    for (auto& lm : levelManagers)
        if (lm) lm->gameObject().SetActive(false);
    if (Player* p = player.get()) p->ResetPlayer();
    if (AllPoolContainer* pools = AllPoolContainer::Instance()) pools->ReleaseAll();
    if (BuildUnitPoolContainer* stations = BuildUnitPoolContainer::Instance())
        stations->ReleaseAll();
}

// Turns the stored flag on once at least two stations count in buildUnlock, and never turns it
// off.
void GameManager::CheckShowInter() {
    if (!ShowInter() && buildUnlock > 1) ShowInter(true);
}

void GameManager::CheckWarningThief() {
    LevelManager* lm = CurrentLevelManager();
    if (lm && lm->indexThief > 0) {
        SetShown(warningThief, true);
        SetShown(bannerThief, true);
        return;
    }
    // Reached with a count of 0 or less, so a negative count is brought back to 0 before the next
    // thief is added.
    if (lm) lm->indexThief = 0;
    SetShown(warningThief, false);
    SetShown(bannerThief, false);
}

void GameManager::EnableJoystick(bool b) {
    for (auto& image : joystickImage)
        if (image) image->enabled(b);
}

// Works as a toggle. The first call sets isBuildMkt and hides the HUD; the second clears it, but
// shows the HUD again only when CurrentTut is above 0.
void GameManager::DisableMainMenu() {
    isBuildMkt = !isBuildMkt;
    if (showHud && (isBuildMkt || Storage::CurrentTut() > 0)) showHud(!isBuildMkt);
    if (TutorialManager* tutorials = TutorialManager::Find()) tutorials->DisableTUT(isBuildMkt);
}
