#pragma once
// A small key-value table in one SQLite file, shared by the preference stores.
// Every row is cached at open and reads come from memory. Outside a frame
// every change is its own committed transaction. Inside a frame (BeginFrame
// .. EndFrame, which the world calls around each step) a change is written at
// once into a transaction that stays open, so a failure is known to the
// caller, and every store's changes of the frame are committed together at
// EndFrame: a kill loses the whole frame's changes or none of them, across
// stores too (the first store's commit carries a redo copy of the others',
// replayed at the next open if the kill fell between the commits). The file
// is kept in WAL mode while open, so a commit costs no sync; syncs happen at
// checkpoints. Each value carries a type tag so that a typed store can tell a
// value of the wrong type.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKv {
  public:
    struct Entry {
        std::string type;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    SqliteKv() = default;
    ~SqliteKv();
    SqliteKv(const SqliteKv&) = delete;
    SqliteKv& operator=(const SqliteKv&) = delete;

    // Opens (creating it if needed) the file and loads every row. A damaged
    // file is moved aside to "<file>.damaged-<n>" and a fresh one started; a
    // file that cannot be opened at all (locked, unreadable, or not a regular
    // file, which is never opened) leaves the store in memory only. Each case
    // logs one error. Returns true when the store is backed by `file`.
    bool Open(const std::filesystem::path& file);
    // A store that lives in memory only (tests, or a fallback).
    void OpenInMemory();
    void Close();

    bool IsOpen() const { return db_ != nullptr; }
    // Empty when the store lives in memory only.
    const std::filesystem::path& File() const { return file_; }

    std::optional<Entry> Get(std::string_view key) const;
    // No copy; valid until the next change to the store.
    const Entry* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // Sorted.
    std::vector<std::string> Keys() const;

    // On a failed write the error is logged, false returned and the cached
    // value left as it was, so memory always matches the file.
    bool Put(std::string_view key, std::string_view type, std::string_view value);
    bool Erase(std::string_view key);

    // Whether the most recent Put or Erase reached the file.
    bool LastWriteOk() const { return lastWriteOk_; }
    // Moves on every change to the cached rows (a write, an erase, a frame's
    // take-back, a recovery, an open, a close), so a reader may keep what it
    // read until this moves.
    std::uint64_t Version() const { return version_; }

    // Empty when the last Open found the file sound (or created it); else
    // what was wrong with it (damaged, unopenable, locked, not a file), as logged.
    const std::string& Damage() const { return damage_; }

    // ---- the frame's commit (every open store together) ----
    static void BeginFrame();
    // Commits every store's changes since BeginFrame; false (logged, and the
    // changes of a store whose commit failed taken back in memory) on failure.
    static bool EndFrame();
    static bool InFrame();
    // False from a failed write or commit until the next one that succeeds:
    // the game cannot save, and must not take payments that it cannot store.
    static bool Saving();
    struct Stats {
        std::uint64_t commits = 0;
        // Each checkpoint syncs the log and the file; nothing else syncs in WAL mode.
        std::uint64_t checkpoints = 0;
    };
    static Stats GetStats();
    // Test hook: the next `count` writes fail as a full disk would.
    static void FailWritesForTest(int count);
    // Debug hook, called at each frame's start (stage -1: memory and files
    // agree) and end: stage 0 before anything is
    // committed, 1 between the first store's commit and the others', 2 when
    // the frame is over (memory and files agree again, unless a commit failed).
    // Where a crash test kills the game "inside a write".
    using CommitHook = void (*)(int stage);
    static void SetCommitHook(CommitHook hook);
    // Test hook: no injected faults, saving, counters at 0.
    static void ResetForTest();

  private:
    bool OpenConnection(const std::string& target, std::string& problem, bool& damaged);
    void CloseConnection();
    void FinalizeStatements();
    std::string Describe() const;
    bool BeginWrite();
    bool Exec(const char* sql);
    bool WriteSeq(std::uint64_t seq);
    bool WriteRedo(const SqliteKv& peer);
    void TakeBack();
    void FinishFrame();
    void RecoverWith(SqliteKv& peer);
    bool ApplyRedoFrom(SqliteKv& source);
    void Checkpoint();
    static std::vector<SqliteKv*>& Registry();
    static int WalHook(void* self, sqlite3* db, const char* name, int pages);

    sqlite3_stmt* seq_ = nullptr;
    sqlite3_stmt* redoClear_ = nullptr;
    sqlite3_stmt* redoAdd_ = nullptr;
    bool wal_ = false;
    bool inTxn_ = false;
    int walPages_ = 0;
    std::uint64_t seqNo_ = 0;
    // The frame's changed keys with what they held before (nullopt: absent).
    std::map<std::string, std::optional<Entry>, std::less<>> before_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> rows_;
    std::uint64_t version_ = 0;
    bool lastWriteOk_ = true;
    std::string damage_;
};

}  // namespace engine
