// The save side of DataManager: load, fresh start, extension, rebuild and write.
#include "builder/DataManager.h"

#include "builder/DocumentCopy.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>

#include "data/Storage.h"
#include "data/StoredLimits.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Sqlite.h"
#include "engine/Time.h"
#include "platform/KeyValueStore.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/BuildMoney.h"
#include "restaurant/stations/MoneyBuild.h"
#include "restaurant/stations/PizzaChangeBuild.h"
#include "restaurant/stations/UpgradeBuid.h"

using engine::Log;
using engine::Prefs;

namespace {

using platform::KeyValueStore;

// A document's text as JSON of the right shape (an object whose "dataSave",
// if any, is an array); logs what is wrong otherwise.
bool ParseDocument(std::string_view text, nlohmann::ordered_json& j, std::string_view from) {
    std::string problem;
    if (engine::ParseJson(text, j, problem)) {
        auto records = j.is_object() ? j.find("dataSave") : j.end();
        if (j.is_object() && (records == j.end() || records->is_array())) return true;
        problem = "it is not an object holding a \"dataSave\" list";
    }
    Log::Error("GameSave: " + std::string(from) + " cannot be read: " + problem);
    return false;
}

// Reads a document of the right shape member by member and holds its values
// to the tuning tables.
bool ReadDocument(std::string_view text, GameSave& out, std::string_view from) {
    nlohmann::ordered_json j;
    if (!ParseDocument(text, j, from)) return false;
    GameSave read;
    if (!engine::FromJsonValue(j, read, "GameSave")) return false;
    int held = 0;
    for (TestData& record : read.dataSave) held += stored_limits::Clamp(record);
    if (held > 0)
        Log::Warning("GameSave: " + std::to_string(held) +
                     " stored levels or counts were outside their tables and are held to them");
    out = std::move(read);
    return true;
}

// Whether the stored document holds at least one record; an unreadable one
// counts as holding records, so it is never overwritten by an empty one.
bool StoredHasRecords() {
    const auto text = Prefs::GetStoredText(DataManager::kSaveKey);
    if (!text) return false;
    nlohmann::ordered_json j;
    std::string problem;
    if (!engine::ParseJson(*text, j, problem) || !j.is_object()) return true;
    auto it = j.find("dataSave");
    return it == j.end() || !it->is_array() || !it->empty();
}

std::filesystem::path CopyFile() {
    const auto prefs = Prefs::File();
    return prefs.empty() ? prefs : prefs.parent_path() / DataManager::kCopyFile;
}

// Keeps unreadable text under the first free aside key.
bool SetAside(const std::string& text) {
    std::string key(DataManager::kUnreadableKey);
    for (int n = 2; Prefs::HasKey(key); ++n)
        key = std::string(DataManager::kUnreadableKey) + "_" + std::to_string(n);
    if (!Prefs::SetString(key, text)) return false;
    Log::Error("GameSave: the stored document cannot be read; it is kept under \"" + key + "\"");
    return true;
}

}  // namespace

DataManager::DataManager() : copy_(std::make_unique<DocumentCopy>()) {}

DataManager::~DataManager() {
    engine::SqliteKv::RemovePreCommit(this);
}

void DataManager::OnCreated() {
    SceneSingleton::OnCreated();
    if (Instance() != this) {
        // A second builder would load and write the same document again.
        Log::Warning("DataManager on '" + name() +
                     "' is not the scene's DataManager; it stays idle");
        return;
    }
    engine::SqliteKv::AddPreCommit(&DataManager::WriteMarked, this);
    LoadData();
    SizeStoreLists();
}

void DataManager::OnDestroy() {
    // What this frame marked still joins its commit.
    if (marked_) SaveData();
    engine::SqliteKv::RemovePreCommit(this);
    WaitForCopy();
}

void DataManager::WriteMarked(void* self) {
    auto* dm = static_cast<DataManager*>(self);
    if (dm->marked_) dm->SaveData();
}

void DataManager::SaveSoon() {
    if (engine::SqliteKv::InFrame())
        marked_ = true;
    else
        SaveData();
}

void DataManager::SizeStoreLists() {
    maxLevel = static_cast<int>(gameSave.dataSave.size());
    staffNumber.clear();
    speed_staff.assign(maxLevel, 1);
    pizza_staff.assign(maxLevel, 1);
    for (int i = 0; i < maxLevel; ++i) {
        staffNumber.push_back(0);
        staffNumberAds.push_back(0);
    }
}

bool DataManager::LoadStoredDocument(bool& firstLaunch) {
    firstLaunch = false;
    const auto text = Prefs::GetStoredText(kSaveKey);
    if (text) {
        // Whatever its type tag: a document is never lost for its label.
        if (ReadDocument(*text, gameSave, "the stored document")) return true;
        if (!SetAside(*text)) {
            keepStored_ = true;
            Log::Error(
                "GameSave: the stored document cannot be read nor kept aside; it is "
                "left in place and nothing is saved in this run");
        }
    }
    const auto copy = CopyFile();
    std::string copyText, problem;
    const engine::FileRead read =
        copy.empty()
            ? engine::FileRead::Missing
            : engine::ReadRegularFile(copy, engine::JsonLimits{}.maxBytes, copyText, problem);
    if (read == engine::FileRead::Refused)
        Log::Error("GameSave: the copy '" + copy.string() + "' cannot be read (" + problem + ")");
    if (read == engine::FileRead::Ok &&
        ReadDocument(copyText, gameSave, "the copy '" + copy.string() + "'")) {
        Log::Error(std::string("GameSave: the stored document is ") +
                   (text ? "unreadable" : "missing") + "; recovered the last one written from '" +
                   copy.string() + "'");
        return true;
    }
    gameSave = GameSave{};
    firstLaunch =
        !text && read == engine::FileRead::Missing && !KeyValueStore::HasKey(Storage::PLAYER_COINS);
    if (!text && !firstLaunch)
        Log::Error("GameSave: the save document is missing" +
                   (Prefs::Damage().empty() ? std::string() : " (" + Prefs::Damage() + ")") +
                   "; the stores start from their defaults and the stored settings are kept");
    return false;
}

bool DataManager::SettingsLost(bool tutorialUnfinished, bool haveDocument) const {
    const std::string file = KeyValueStore::File().empty()
                                 ? std::string("the settings store")
                                 : "'" + KeyValueStore::File().string() + "'";
    std::string why;
    if (!KeyValueStore::Damage().empty())
        why = KeyValueStore::Damage();
    else if (KeyValueStore::Unreadable(Storage::CURRENT_TUTORIAL))
        why = "\"" + std::string(Storage::CURRENT_TUTORIAL) + "\" in " + file + " cannot be read";
    else if (KeyValueStore::Unreadable(Storage::TUTORIAL))
        why = "\"" + std::string(Storage::TUTORIAL) + "\" in " + file + " cannot be read";
    else if (haveDocument && KeyValueStore::Keys().empty())
        why = file + " holds no settings while the save document has stores";
    else if (tutorialUnfinished && Prefs::HasKey(kTutorialDoneKey))
        why = file + " says the opening tutorial is unfinished, but it was finished before";
    if (why.empty()) return false;
    Log::Error("Stored settings lost: " + why +
               "; this is not a fresh start and the save "
               "document is kept");
    return true;
}

void DataManager::LoadData() {
    if (isLoaded) return;

    bool firstLaunch = false;
    const bool haveDocument = LoadStoredDocument(firstLaunch) && !gameSave.dataSave.empty();

    bool tutorialUnfinished = Storage::Tutorial() && Storage::CurrentTut() == 0;
    if (SettingsLost(tutorialUnfinished, haveDocument)) tutorialUnfinished = false;
    // A document kept during the opening tutorial holds the pads the player
    // paid; the tutorial goes on from it, so it is not reset.
    if (gameSave.dataSave.empty()) {
        // Only a new player gets the fresh balance: a lost document keeps it.
        if (tutorialUnfinished || firstLaunch) Wallet::Set(kFreshStartCoins);
        InitData();
    }

    const std::size_t defaults = baseGameSave.dataSave.size();
    if (!gameSave.dataSave.empty() && gameSave.dataSave.size() < defaults) {
        Log::Info("GameSave: " + std::to_string(gameSave.dataSave.size()) + " stores saved, " +
                  std::to_string(defaults) + " known; the missing ones start from their defaults");
        for (std::size_t i = gameSave.dataSave.size(); i < defaults; ++i)
            gameSave.dataSave.push_back(TestData::CopyOf(baseGameSave.dataSave[i]));
    }

    isLoaded = true;
    SaveGame();
    // Start-up leaves the copy on disk, as every later launch may need it.
    WaitForCopy();
}

DataManager::SaveEntry DataManager::PartsOf(BaseBuild* station, std::size_t record) {
    return SaveEntry{station,
                     record,
                     dynamic_cast<PizzaChangeBuild*>(station),
                     dynamic_cast<UpgradeBuid*>(station),
                     dynamic_cast<BuildMoney*>(station),
                     dynamic_cast<MoneyBuild*>(station)};
}

void DataManager::InitData() {
    std::vector<TestData> fresh;
    fresh.reserve(baseGameSave.dataSave.size());
    for (const TestData& record : baseGameSave.dataSave) fresh.push_back(TestData::CopyOf(record));
    gameSave.dataSave = std::move(fresh);
}

void DataManager::SaveData() {
    marked_ = false;
    if (!isLoaded) return;
    const int s = Storage::CurrentLevel();
    const int stores = static_cast<int>(gameSave.dataSave.size());
    if (s < 0 || s >= stores) {
        Log::Error("DataManager.SaveData: \"current_level\" " + std::to_string(s) +
                   " names no store record; the document is written unchanged");
        SaveGame();
        return;
    }
    if (builtLevel_ != s) {
        // Nothing of this store is live yet: a rebuild would take its
        // progress from the defaults.
        SaveGame();
        return;
    }

    // The record is rebuilt in place: its fixed fields from the store's
    // defaults (copied into the storage it has), its progress from the live
    // store, so a save allocates nothing.
    TestData& live = gameSave.dataSave[s];
    GameManager* gm = GameManager::Instance();
    LevelManager* lm = gm ? gm->LevelAt(s) : nullptr;
    const int unlockDone = lm ? lm->indexUnlockDone : live.indexUnlockDone;
    const int earned = lm ? lm->CoinEarnInLevel : live.CoinEarnInLevel;
    const int served = lm ? lm->numberCusService : live.numberCusServed;
    auto at = [s](const std::vector<int>& list, int fallback) {
        return s < static_cast<int>(list.size()) ? list[s] : fallback;
    };
    const int staffAds = at(staffNumberAds, live.numberStaffAds);
    const int staff = at(staffNumber, live.numberStaff);
    const int staffSpeed = at(speed_staff, live.level_staff_speed);
    const int staffPizza = at(pizza_staff, live.level_staff_pizza);

    if (s < static_cast<int>(baseGameSave.dataSave.size())) live = baseGameSave.dataSave[s];
    live.level_upgrade_pizza = 0;
    live.indexUnlockDone = unlockDone;
    live.CoinEarnInLevel = earned;
    live.numberCusServed = served;
    live.numberStaffAds = staffAds;
    live.numberStaff = staff;
    live.level_staff_speed = staffSpeed;
    live.level_staff_pizza = staffPizza;

    for (std::size_t i = 0; i < buildsToSave.size(); ++i) {
        BaseBuild* station = buildsToSave[i].get();
        if (!station) continue;
        SaveEntry parts;
        if (i < saveEntries_.size() && saveEntries_[i].station == station) {
            parts = saveEntries_[i];
        } else {
            // A station put on the list after the build: its parts are found now.
            parts = PartsOf(station, RecordIndexOf(i));
            if (i < saveEntries_.size()) saveEntries_[i] = parts;
        }
        if (parts.record >= live.buildDatas.size()) continue;
        BaseBuildData& data = live.buildDatas[parts.record];
        data.isLock = station->isLock;
        data.coinUnlock = station->coinUnlock;
        if (parts.upgrade) {
            data.isHaveStaffPizzaUpgrade = parts.upgrade->isHaveStaff;
            data.levelPizzaUpgrade = parts.upgrade->levelUpgrade;
        }
        if (parts.room) data.upgradeType = parts.room->types;
        if (parts.earner) data.moneyPile = parts.earner->indexMoney;
        if (parts.generator) data.moneyPile = static_cast<float>(parts.generator->indexMoney);
    }

    SaveGame();
}

bool DataManager::SaveGame() {
    if (!isLoaded) return false;

    if (gameSave.dataSave.empty()) {
        if (!gameSave_BackUp.dataSave.empty()) {
            gameSave = gameSave_BackUp;
            Log::Error("gameSave bị null, backup thành công");
        } else {
            InitData();
            Log::Error("gameSave bị null, backup ko thành công. Reset data");
        }
    }
    if (gameSave.dataSave.empty() && StoredHasRecords()) {
        Log::Error("GameSave: refusing to write an empty document over the stored one");
        return false;
    }
    if (keepStored_) return false;

    // The document as last written, still stored: nothing to write.
    const bool changed = WriteText();
    if (changed || !written_ || !Prefs::HasKey(kSaveKey)) {
        if (!Prefs::SetString(kSaveKey, text_) || !Prefs::Flush()) {
            written_ = false;
            Log::Error("GameSave: the document could not be written; the stored one is kept");
            return false;
        }
        if (changed) gameSave_BackUp = gameSave;
        written_ = true;
    }
    if (!Prefs::HasKey(kTutorialDoneKey) && !(Storage::Tutorial() && Storage::CurrentTut() == 0))
        Prefs::SetInt(kTutorialDoneKey, 1);
    // A second copy outside the preference file, for when that file is lost.
    // It syncs, so the floor's saves inside a frame leave it to the next save
    // between frames (pause, quit) or a store build.
    if (!engine::SqliteKv::InFrame() || copyInFrame_) CopyDocument();
    return true;
}

namespace {

// GameSave's one member, as engine::ToJson writes it, around the records.
constexpr std::string_view kDocumentOpen = "{\"dataSave\":[";
constexpr std::string_view kListClose = "]}";

// Whether the records agree on every member but their entries (which are
// lent out for the comparison; swapping moves no element).
bool SameHead(TestData& a, TestData& b) {
    std::vector<BaseBuildData> entriesA, entriesB;
    entriesA.swap(a.buildDatas);
    entriesB.swap(b.buildDatas);
    const bool same = a == b;
    a.buildDatas.swap(entriesA);
    b.buildDatas.swap(entriesB);
    return same;
}

// Whether the entries are the same bit for bit, which gives the same text: a
// zero's sign counts too, and padding that differs only costs a rewrite.
bool SameEntry(const BaseBuildData& a, const BaseBuildData& b) {
    static_assert(std::is_trivially_copyable_v<BaseBuildData>);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void DataManager::Replace(std::string& piece, std::size_t& at, bool splice) {
    if (splice) text_.replace(at, piece.size(), pieceText_);
    piece.swap(pieceText_);
    at += piece.size();
}

bool DataManager::WriteText() {
    std::vector<TestData>& records = gameSave.dataSave;
    std::vector<TestData>& last = gameSave_BackUp.dataSave;
    bool changed = !written_ || records.size() != last.size();
    // A document of the same shape is mended in place, piece by piece; one
    // whose records or entries came or went is put together again.
    bool splice = !changed && recordText_.size() == records.size();
    if (recordText_.size() != records.size()) recordText_.resize(records.size());
    std::size_t at = kDocumentOpen.size();  // where the next piece starts in text_
    for (std::size_t i = 0; i < records.size(); ++i) {
        TestData& record = records[i];
        TestData* before = written_ && i < last.size() ? &last[i] : nullptr;
        RecordText& text = recordText_[i];
        if (!before || before->buildDatas.size() != record.buildDatas.size() ||
            text.entries.size() != record.buildDatas.size()) {
            changed = true;
            splice = false;
            text.entries.resize(record.buildDatas.size());
        }
        if (i) ++at;  // ','
        if (!before || !SameHead(record, *before)) {
            changed = true;
            // The head is the record written without its entries, up to the
            // list's '[' (the entries are its last member).
            std::vector<BaseBuildData> entries;
            entries.swap(record.buildDatas);
            engine::ToJson(record, pieceText_);
            record.buildDatas.swap(entries);
            pieceText_.resize(pieceText_.size() - kListClose.size());
            Replace(text.head, at, splice);
        } else {
            at += text.head.size();
        }
        for (std::size_t k = 0; k < record.buildDatas.size(); ++k) {
            if (k) ++at;  // ','
            if (!before || k >= before->buildDatas.size() ||
                !SameEntry(record.buildDatas[k], before->buildDatas[k])) {
                changed = true;
                engine::ToJson(record.buildDatas[k], pieceText_);
                Replace(text.entries[k], at, splice);
            } else {
                at += text.entries[k].size();
            }
        }
        at += kListClose.size();
    }
    if (!changed) return false;
    if (splice) return true;
    text_.assign(kDocumentOpen);
    for (std::size_t i = 0; i < recordText_.size(); ++i) {
        if (i) text_ += ',';
        text_ += recordText_[i].head;
        for (std::size_t k = 0; k < recordText_[i].entries.size(); ++k) {
            if (k) text_ += ',';
            text_ += recordText_[i].entries[k];
        }
        text_ += kListClose;
    }
    text_ += kListClose;
    return true;
}

void DataManager::CopyDocument() {
    ReportCopyFailures();
    if (text_ == copied_) return;
    const auto copy = CopyFile();
    if (copy.empty()) return;
    copy_->Write(copy, text_);
    copied_ = text_;
}

void DataManager::ReportCopyFailures() {
    const std::string failures = copy_->TakeFailures();
    if (failures.empty()) return;
    // Written again with the next copy.
    copied_.clear();
    Log::Error("GameSave: the copy could not be written: " + failures);
}

bool DataManager::WaitForCopy() {
    const bool ok = copy_->Wait();
    ReportCopyFailures();
    return ok;
}

void DataManager::OnApplicationPause(bool pause) {
    if (pause) {
        // A paused app may be ended without a word: the copy is made current.
        if (!loadDone || loadDone()) SaveData();
        WaitForCopy();
        engine::Time::timeScale(0.f);
    } else {
        engine::Time::timeScale(1.f);
    }
}

void DataManager::OnApplicationQuit() {
    if (!loadDone || loadDone()) SaveData();
    WaitForCopy();
}

float DataManager::coin_value() {
    return Wallet::Balance();
}
void DataManager::coin_value(float value) {
    Wallet::Set(value);
}
int DataManager::level_table_eat() {
    return Storage::LevelTableEat();
}
void DataManager::level_table_eat(int value) {
    Storage::LevelTableEat(value);
}
int DataManager::level_pizza_spawn() {
    return Storage::LevelPizzaBuild();
}
void DataManager::level_pizza_spawn(int value) {
    Storage::LevelPizzaBuild(value);
}
int DataManager::currentLevel() {
    return Storage::CurrentLevel();
}
void DataManager::currentLevel(int value) {
    Storage::CurrentLevel(value);
}
bool DataManager::isTutorial() {
    return Storage::Tutorial();
}
void DataManager::isTutorial(bool value) {
    Storage::Tutorial(value);
}
int DataManager::currentTut() {
    return Storage::CurrentTut();
}
void DataManager::currentTut(int value) {
    Storage::CurrentTut(value);
}
