#pragma once
// Owner of the save document and builder of the live store.
//
// The document ("GameSave" in the string preferences) holds one record per
// store. It is loaded once at creation, made from the defaults when there is
// none, extended when it holds fewer stores than the defaults, and stored
// whole on every save (only the changed parts' text is written again). The
// builder side turns a store's record into spawned, filed and started stations.
//
// Inside a frame, the floor's saves (SaveSoon) only mark the document: it is
// written once, at the end of the frame before its commit, so a frame writes
// it at most once. The file copy beside the stores is written by a worker,
// between frames and at a store build; pause and quit wait for it.
//
// Set the editor fields (baseGameSave, builds) on a hidden object before it is
// first shown: the load runs in the creation step.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/GameSave.h"
#include "data/StoreKeeper.h"
#include "engine/Object.h"
#include "framework/SceneSingleton.h"

enum TypeUpgrade : int;
class BaseBuild;
class BuildMoney;
class BuildObject;
class DocumentCopy;
class CoinBuild;
class LevelManager;
class MoneyBuild;
class PizzaChangeBuild;
class Staff;
class UpgradeBuid;

class DataManager : public SceneSingleton<DataManager>, public StoreKeeper {
  public:
    // Preference key of the document, and where unreadable text is kept aside
    // (the first one; later ones get "_2", "_3", ...).
    static constexpr std::string_view kSaveKey = "GameSave";
    static constexpr std::string_view kUnreadableKey = "GameSave_unreadable";
    // Set once a document was written after the opening tutorial: stored
    // settings that say otherwise were lost, not reset.
    static constexpr std::string_view kTutorialDoneKey = "GameSave_tutorial_done";
    // The last document written, beside the stores in the data folder.
    static constexpr std::string_view kCopyFile = "GameSave.json";
    static constexpr float kFreshStartCoins = 250.f;

    // ---- save document ----
    bool isLoaded = false;
    GameSave baseGameSave;     // editor: the default record of every store
    GameSave gameSave;         // the live document
    GameSave gameSave_BackUp;  // a copy of the last document written successfully
    // Saving on pause and quit waits until this says the loading hand-over is
    // done; unset counts as done (a game started without the loading scene).
    std::function<bool()> loadDone;

    // ---- store builder ----
    std::vector<engine::Ref<BaseBuild>> builds;            // editor: station templates by BuildType
    engine::Ref<BaseBuild> Build;                          // template of the last spawn
    int maxLevel = 0;                                      // number of stores
    std::vector<int> speed_staff;                          // per store, >= 1 after a build
    std::vector<int> pizza_staff;                          // per store, >= 1 after a build
    std::vector<int> staffNumber;                          // per store: staff hired with coins
    std::vector<int> staffNumberAds;                       // per store: staff hired through an ad
    std::vector<engine::Ref<CoinBuild>> CoinBuilds;        // every table spawned, once each
    std::vector<engine::Ref<BuildObject>> allNormalBuild;  // every food station spawned
    std::vector<engine::Ref<BaseBuild>> buildsToSave;      // current store, spawn order

    // ---- stored settings ----
    static float coin_value();  // "player_coins", changed through the wallet
    static void coin_value(float value);
    static int level_table_eat();
    static void level_table_eat(int value);
    static int level_pizza_spawn();  // "level_pizza_build"
    static void level_pizza_spawn(int value);
    static int currentLevel();
    static void currentLevel(int value);
    static bool isTutorial();  // "tutorial"
    static void isTutorial(bool value);
    static int currentTut();  // "current_tutorial"
    static void currentTut(int value);

    DataManager();
    ~DataManager() override;
    void OnCreated() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

    // ---- save document ----
    // Loads, resets or extends the live document and writes it; once only.
    void LoadData();
    // Live records become copies of every default record.
    void InitData();
    // Rebuilds the current store's record from the live store, then SaveGame.
    void SaveData() override;
    // SaveData at the end of the frame (once however often asked), or at
    // once outside a frame.
    void SaveSoon() override;
    // Writes the live document. False when nothing was written.
    bool SaveGame();
    // Waits until the file copy holds the last document handed to it; false
    // (logged) when that write failed.
    bool WaitForCopy();

    // ---- store builder ----
    // An instance of the entry's template from the station registry, at the
    // entry's pose; null (logged) for a kind without a template.
    BaseBuild* Spawn(const BaseBuildData& data);
    // Builds store `level` from its record and station list.
    void Init(const TestData& dataBuild, const std::vector<BaseBuildData>& data, int level);
    // Init with live record `level`, then SaveData.
    void init(int level) override;
    // Saves the store left, moves "current_level" to `level`, builds it.
    void LoadLevelInGame(int level) override;
    void NextLevel() override;
    void PreviousLevel() override;
    // Hides every station of the current store.
    void DisableBuild();

    // Record entry that buildsToSave[i] was spawned from.
    std::size_t RecordIndexOf(std::size_t i) const {
        return i < saveEntries_.size() ? saveEntries_[i].record : i;
    }

  private:
    void SizeStoreLists();
    // The stored document (or its file copy) into gameSave; false when there
    // is none that can be read. Sets `firstLaunch` when nothing was stored.
    bool LoadStoredDocument(bool& firstLaunch);
    // Whether the stored settings lost what they held (logged).
    bool SettingsLost(bool tutorialUnfinished, bool haveDocument) const;
    // Shows the store's hired staff and gives every staff member its levels.
    void ShowStaff(LevelManager& lm, int speedLevel, int pizzaLevel);
    // Fills, files, registers and starts one spawned station, then hides it.
    // The panel of an upgrade room from its record (by its place in the
    // store for a record that does not say it).
    TypeUpgrade RoomType(const BaseBuildData& entry, int level) const;
    // The station's stored money pile back on it (amount and coin objects).
    static void RestorePile(BaseBuild& station, const BaseBuildData& entry);
    void BuildStation(BaseBuild& station, const BaseBuildData& entry, const TestData& record,
                      LevelManager& lm, int level);

    // What a save reads from buildsToSave[i]: its record entry and the typed
    // parts that hold stored progress, found once when the store is built.
    struct SaveEntry {
        const BaseBuild* station = nullptr;  // the station the parts below are of
        std::size_t record = 0;
        PizzaChangeBuild* upgrade = nullptr;
        UpgradeBuid* room = nullptr;
        BuildMoney* earner = nullptr;
        MoneyBuild* generator = nullptr;
    };
    static SaveEntry PartsOf(BaseBuild* station, std::size_t record);
    std::vector<SaveEntry> saveEntries_;  // parallel to buildsToSave
    std::unordered_set<int> filedTables_;  // identities in CoinBuilds
    std::unordered_set<int> filedFood_;    // identities in allNormalBuild
    int builtLevel_ = -1;                  // store whose stations buildsToSave holds
    // The record a store is built from, copied into the same storage each
    // build: a station's start may save, which replaces the live record.
    TestData buildRecord_;
    // Identities of the stations built so far in this build, sorted; kept
    // between builds with its storage.
    std::vector<int> builtIds_;
    bool keepStored_ = false;              // an unreadable document could not be kept aside
    // The pre-commit step: the frame's SaveSoon, written once.
    static void WriteMarked(void* self);
    // The document's text into text_; a record head or station entry equal
    // to the one last written keeps the text it had, so a payment rewrites
    // one entry (and the head when it changed), in place when the document
    // kept its shape. False (text_ left as it is) when the document equals
    // the one last written.
    bool WriteText();
    // pieceText_ becomes `piece`, which starts at `at` in text_ (replaced
    // there when splicing); `at` moves past it.
    void Replace(std::string& piece, std::size_t& at, bool splice);
    // Hands the document to the file copy's writer unless it holds it already.
    void CopyDocument();
    void ReportCopyFailures();

    bool marked_ = false;                  // SaveSoon asked inside this frame
    bool copyInFrame_ = false;             // a store build: copy even inside a frame
    bool written_ = false;                 // gameSave_BackUp is what the store holds
    std::string text_;                     // the document's text, buffer kept
    // A record's text as last written, in pieces: everything before its
    // entries (up to the list's '['), and each entry's text.
    struct RecordText {
        std::string head;
        std::vector<std::string> entries;
    };
    std::vector<RecordText> recordText_;
    std::string pieceText_;                // a piece's new text, buffer kept
    std::string copied_;                   // the document the file copy was given
    std::unique_ptr<DocumentCopy> copy_;
};
