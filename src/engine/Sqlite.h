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
    // value left as it was. Values are stored into the kept strings, so a
    // steady rewrite of a key allocates nothing.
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
    // Runs the pre-commit steps (still inside the frame), then commits every
    // store's changes not yet on disk. A commit that fails keeps the changes
    // in memory and writes them again with the next commit (or the next
    // change outside a frame), so memory is only ever ahead of the files,
    // which hold whole earlier frames; false (logged) on failure.
    static bool EndFrame();
    static bool InFrame();
    // False from a failed write or commit until the next one that succeeds:
    // the game cannot save, and must not take payments that it cannot store.
    static bool Saving();
    // While not saving with nothing waiting, a commit of nothing is tried
    // every this many frames to learn whether the disk takes writes again.
    static constexpr int kProbeEveryFrames = 25;
    // A step run at the end of every frame, before its commit, so that what
    // it writes joins the frame's changes (a writer batching a frame's worth
    // of changes into one). Registered once per owner.
    using PreCommit = void (*)(void* owner);
    static void AddPreCommit(PreCommit step, void* owner);
    static void RemovePreCommit(void* owner);
    struct Stats {
        std::uint64_t commits = 0;
        // Changes that reached a file (or the frame's transaction); a value
        // equal to the stored one is no change.
        std::uint64_t writes = 0;
        // Each checkpoint syncs the log and the file; nothing else syncs in WAL mode.
        std::uint64_t checkpoints = 0;
    };
    static Stats GetStats();
    // Test hook: the next `count` writes fail as a full disk would.
    static void FailWritesForTest(int count);
    // Test hook: after `after` more commits succeed, the next `count` fail
    // (each store's commit counts, the first store's first).
    static void FailCommitsForTest(int count, int after = 0);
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
    // The explicit transaction changes go into (inside a frame, or while
    // earlier changes wait to be written again).
    bool OpenTransaction();
    bool Exec(const char* sql);
    static bool Run(sqlite3_stmt* stmt);
    static int Step(sqlite3_stmt* stmt);
    bool Begin();
    void Rollback();
    bool Commit();
    // Writes the row (updating it when `stored` says the file holds the key);
    // the library's result code.
    int StepWrite(std::string_view key, std::string_view type, std::string_view value,
                  bool stored);
    // A stretch of a value, by byte offset.
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    // A value rewritten at the same width in more places than this is
    // written whole, and so is a shorter one: it fits on its page, where a
    // row write costs less than a patch.
    static constexpr std::size_t kMaxSpans = 16;
    static constexpr std::size_t kPatchFrom = 4096;
    static std::size_t Differences(std::string_view was, std::string_view now, Span* spans,
                                   std::size_t max);
    // Overwrites only the spans of the stored row's value (the file holding
    // what memory holds, at the same width), so only the pages holding them
    // are logged; the whole row is written when the file's row is not as
    // expected. The library's result code.
    int StepPatch(std::string_view key, std::string_view type, std::string_view value,
                  const Span* spans, std::size_t count);
    int PatchRow(std::string_view key, std::string_view type, std::string_view value,
                 const Span* spans, std::size_t count);
    bool WriteSeq(std::uint64_t seq);
    bool WriteRedo(const SqliteKv& peer);
    bool WriteRow(std::string_view key, const Entry* e);
    // Opens the transaction and writes again the changes a failed commit
    // left in memory only.
    bool PrepareCommit();
    void MarkChanged(std::string_view key);
    void Committed();
    void KeepForRetry();
    bool Waiting() const { return inTxn_ || changedCount_ > 0; }
    // Every store's waiting changes committed together; `framed` calls the
    // debug hook between the commits.
    static bool CommitAll(bool framed);
    // Outside a frame: what failed commits left waiting, written first.
    static bool CommitWaiting();
    // A commit of nothing on one file, to learn whether writes are taken again.
    static bool Probe();
    void RecoverWith(SqliteKv& peer);
    bool ApplyRedoFrom(SqliteKv& source);
    void Checkpoint();
    static std::vector<SqliteKv*>& Registry();
    static int WalHook(void* self, sqlite3* db, const char* name, int pages);

    sqlite3_stmt* seq_ = nullptr;
    sqlite3_stmt* redoClear_ = nullptr;
    sqlite3_stmt* redoAdd_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    // Whether the redo table may hold rows (a commit carried some, or the
    // file was just opened): only then does the next commit clear it.
    bool redoHeld_ = true;
    bool wal_ = false;
    bool inTxn_ = false;
    int walPages_ = 0;
    std::uint64_t seqNo_ = 0;
    // Keys changed in memory since the last commit of this store (the first
    // changedCount_ entries; the strings are kept, so steady frames allocate
    // nothing), and whether the transaction holding them was lost, so they
    // must be written again before the next commit.
    std::vector<std::string> changed_;
    std::size_t changedCount_ = 0;
    bool rewrite_ = false;
    std::string name_;  // the file's name, as the redo copy names it
    std::string dir_;   // its folder: stores in one folder commit together

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* rowid_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> rows_;
    std::uint64_t version_ = 0;
    bool lastWriteOk_ = true;
    std::string damage_;
};

}  // namespace engine
