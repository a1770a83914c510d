#include "engine/Sqlite.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A busy file (another process mid-write) fails a write quickly rather than
// stalling a frame.
constexpr int kBusyTimeoutMs = 100;

// Companion files SQLite may keep beside a database; they travel with it.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

// The text must outlive the statement's step (every caller steps, then resets
// and clears), so the library takes no copy of it.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// How many leading bytes `a` and `b` share, found a block at a time.
std::size_t SharedLead(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t at = 0;
    for (const std::size_t step : {std::size_t{1024}, std::size_t{64}, std::size_t{1}})
        while (at + step <= n && std::memcmp(a.data() + at, b.data() + at, step) == 0) at += step;
    return at;
}

// Into the kept string, with room to grow, so a value that changes length a
// little from write to write does not reallocate each time; what it shares
// with the old value at its start is left in place.
void AssignKept(std::string& to, std::string_view from) {
    if (to.capacity() < from.size()) to.reserve(from.size() + from.size() / 4);
    const std::size_t kept = SharedLead(to, from);
    to.replace(kept, to.size() - kept, from.data() + kept, from.size() - kept);
}

}  // namespace

// Where a value of unchanged width differs from the stored one, in whole
// chunks: equal blocks are passed over a block at a time, so finding the few
// numbers a save changed in a long text costs a small part of comparing it
// byte by byte. Returns the count of spans, or more than `max` when they do
// not fit (the caller then writes the whole value).
std::size_t SqliteKv::Differences(std::string_view was, std::string_view now, Span* spans,
                                  std::size_t max) {
    constexpr std::size_t kBlock = 1024, kChunk = 64;
    const std::size_t n = now.size();
    std::size_t count = 0;
    bool open = false;  // the last span reaches the chunk before `at`
    for (std::size_t at = 0; at < n;) {
        const std::size_t block = std::min(kBlock, n - at);
        if (std::memcmp(was.data() + at, now.data() + at, block) == 0) {
            open = false;
            at += block;
            continue;
        }
        for (const std::size_t end = at + block; at < end; at += kChunk) {
            const std::size_t chunk = std::min(kChunk, end - at);
            if (std::memcmp(was.data() + at, now.data() + at, chunk) == 0) {
                open = false;
            } else if (open) {
                spans[count - 1].size += chunk;
            } else if (count++ < max) {
                spans[count - 1] = Span{at, chunk};
                open = true;
            } else {
                return count;
            }
        }
    }
    return count;
}

namespace {

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    std::filesystem::path out = p;
    out += suffix;
    return out;
}

// The first "<file>.damaged-<n>" that no earlier damaged copy (or its
// companions) already uses.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        auto aside = WithSuffix(file, ".damaged-" + std::to_string(n));
        bool taken = Exists(aside);
        for (const char* c : kCompanions) taken = taken || Exists(WithSuffix(aside, c));
        if (!taken) return aside;
    }
}

// Moves the file and its companions aside; a stale journal left behind
// would otherwise be replayed into the fresh file.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::string& problem) {
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    for (const char* c : kCompanions) {
        auto from = WithSuffix(file, c);
        if (!Exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(aside, c), ec);
        if (ec) {
            problem = "moved the file but not its " + std::string(c) + " file: " + ec.message();
            return false;
        }
    }
    return true;
}

// Pages in the log before a checkpoint copies them back (and syncs).
constexpr int kCheckpointPages = 1000;

struct FrameState {
    bool inFrame = false;
    bool saving = true;
    int failWrites = 0;
    int commitsBeforeFailing = 0;
    int failCommits = 0;
    bool writeFailed = false;  // in this frame: its commit does not make saving true
    bool failureLogged = false;  // a commit failure is logged once until one succeeds
    int framesToProbe = 0;
    SqliteKv::CommitHook hook = nullptr;
    SqliteKv::Stats stats;
};

struct PreCommitStep {
    SqliteKv::PreCommit step;
    void* owner;
};

// Kept apart from the frame state, which tests reset while the owners live.
std::vector<PreCommitStep>& PreCommits() {
    static std::vector<PreCommitStep> steps;
    return steps;
}

FrameState& Frame() {
    static FrameState state;
    return state;
}

// Writes reach the files again: saving resumes, and a logged failure is
// followed by one line saying so.
void SavingAgain(FrameState& f) {
    f.saving = true;
    if (f.failureLogged) Log::Info("Store files: writes are stored again");
    f.failureLogged = false;
}

bool InjectedFailure() {
    FrameState& f = Frame();
    if (f.failWrites <= 0) return false;
    --f.failWrites;
    return true;
}

bool InjectedCommitFailure() {
    FrameState& f = Frame();
    if (f.failCommits <= 0) return false;
    if (f.commitsBeforeFailing > 0) {
        --f.commitsBeforeFailing;
        return false;
    }
    --f.failCommits;
    return true;
}

// Whether a write-ahead log and its index can sit beside `target`.
bool CanKeepLog(const std::string& target) {
    if (target == ":memory:") return false;
    const std::filesystem::path file(target);
    const auto dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (access(dir.c_str(), W_OK) != 0) return false;
    for (const char* c : {"-wal", "-shm", "-journal"})
        if (IsNonRegular(WithSuffix(file, c))) return false;
    return true;
}

std::string FileName(const std::filesystem::path& p) {
    return p.filename().string();
}

}  // namespace

std::vector<SqliteKv*>& SqliteKv::Registry() {
    static std::vector<SqliteKv*> stores;
    return stores;
}

void SqliteKv::BeginFrame() {
    Frame().inFrame = true;
    Frame().writeFailed = false;
    if (Frame().hook) Frame().hook(-1);
}

bool SqliteKv::InFrame() {
    return Frame().inFrame;
}

bool SqliteKv::Saving() {
    return Frame().saving;
}

SqliteKv::Stats SqliteKv::GetStats() {
    return Frame().stats;
}

void SqliteKv::FailWritesForTest(int count) {
    Frame().failWrites = count;
}

void SqliteKv::FailCommitsForTest(int count, int after) {
    Frame().failCommits = count;
    Frame().commitsBeforeFailing = after;
}

void SqliteKv::AddPreCommit(PreCommit step, void* owner) {
    RemovePreCommit(owner);
    PreCommits().push_back(PreCommitStep{step, owner});
}

void SqliteKv::RemovePreCommit(void* owner) {
    std::erase_if(PreCommits(), [owner](const PreCommitStep& s) { return s.owner == owner; });
}

void SqliteKv::SetCommitHook(CommitHook hook) {
    Frame().hook = hook;
}

void SqliteKv::ResetForTest() {
    Frame() = FrameState{};
}

int SqliteKv::WalHook(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteKv*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

bool SqliteKv::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Each frame's commit begins and ends a transaction: kept statements, so that
// the library does not compile the text again every time.
bool SqliteKv::Run(sqlite3_stmt* stmt) {
    return Step(stmt) == SQLITE_DONE;
}

// Steps a statement once and makes it ready for its next binding.
int SqliteKv::Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

bool SqliteKv::Begin() {
    return Run(begin_);
}

void SqliteKv::Rollback() {
    Run(rollback_);
}

bool SqliteKv::OpenTransaction() {
    if (inTxn_) return true;
    if (!Begin()) {
        Log::Error(Describe() + ": cannot start the frame's transaction (" +
                   std::string(sqlite3_errmsg(db_)) + ")");
        return false;
    }
    inTxn_ = true;
    return true;
}

bool SqliteKv::Commit() {
    return !InjectedCommitFailure() && Run(commit_);
}

bool SqliteKv::WriteSeq(std::uint64_t seq) {
    sqlite3_bind_int64(seq_, 1, static_cast<sqlite3_int64>(seq));
    return Run(seq_);
}

// The peer's waiting changes, as it will hold them after its commit.
bool SqliteKv::WriteRedo(const SqliteKv& peer) {
    for (std::size_t i = 0; i < peer.changedCount_; ++i) {
        const std::string& key = peer.changed_[i];
        BindText(redoAdd_, 1, peer.name_);
        BindText(redoAdd_, 2, key);
        if (const Entry* now = peer.Find(key)) {
            BindText(redoAdd_, 3, now->type);
            BindText(redoAdd_, 4, now->value);
        } else {
            sqlite3_bind_null(redoAdd_, 3);
            sqlite3_bind_null(redoAdd_, 4);
        }
        if (!Run(redoAdd_)) return false;
    }
    return true;
}

// A row the file already holds is updated in place, which costs the library
// far less than an insert that finds its key taken; should the row be gone
// from the file after all, it is inserted.
int SqliteKv::StepWrite(std::string_view key, std::string_view type, std::string_view value,
                        bool stored) {
    int rc = SQLITE_DONE;
    for (sqlite3_stmt* w : {update_, put_}) {
        if (w == update_ && !stored) continue;
        BindText(w, 1, key);
        BindText(w, 2, type);
        BindText(w, 3, value);
        rc = Step(w);
        if (rc != SQLITE_DONE || w == put_ || sqlite3_changes(db_) == 1) break;
    }
    return rc;
}

int SqliteKv::StepPatch(std::string_view key, std::string_view type, std::string_view value,
                        const Span* spans, std::size_t count) {
    // Outside a transaction the spans are written as one change.
    if (sqlite3_get_autocommit(db_)) {
        int rc = Step(begin_);
        if (rc != SQLITE_DONE) return rc;
        rc = PatchRow(key, type, value, spans, count);
        if (rc == SQLITE_DONE) rc = Step(commit_);
        if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_)) Rollback();
        return rc;
    }
    return PatchRow(key, type, value, spans, count);
}

int SqliteKv::PatchRow(std::string_view key, std::string_view type, std::string_view value,
                       const Span* spans, std::size_t count) {
    BindText(rowid_, 1, key);
    int rc = sqlite3_step(rowid_);
    const sqlite3_int64 row = rc == SQLITE_ROW ? sqlite3_column_int64(rowid_, 0) : 0;
    sqlite3_reset(rowid_);
    sqlite3_clear_bindings(rowid_);
    if (rc == SQLITE_DONE) return StepWrite(key, type, value, true);
    if (rc != SQLITE_ROW) return rc;
    sqlite3_blob* blob = nullptr;
    rc = sqlite3_blob_open(db_, "main", "kv", "value", row, 1, &blob);
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return rc;
    }
    if (static_cast<std::size_t>(sqlite3_blob_bytes(blob)) != value.size()) {
        sqlite3_blob_close(blob);
        return StepWrite(key, type, value, true);
    }
    for (std::size_t i = 0; i < count && rc == SQLITE_OK; ++i)
        rc = sqlite3_blob_write(blob, value.data() + spans[i].at, static_cast<int>(spans[i].size),
                                static_cast<int>(spans[i].at));
    const int closed = sqlite3_blob_close(blob);
    if (rc == SQLITE_OK) rc = closed;
    return rc == SQLITE_OK ? SQLITE_DONE : rc;
}

// The key as `e` has it: written, or erased when there is none.
bool SqliteKv::WriteRow(std::string_view key, const Entry* e) {
    if (e) return StepWrite(key, e->type, e->value, true) == SQLITE_DONE;
    BindText(erase_, 1, key);
    return Run(erase_);
}

bool SqliteKv::PrepareCommit() {
    if (!OpenTransaction()) return false;
    if (!rewrite_) return true;
    for (std::size_t i = 0; i < changedCount_; ++i)
        if (!WriteRow(changed_[i], Find(changed_[i]))) return false;
    rewrite_ = false;
    return true;
}

void SqliteKv::MarkChanged(std::string_view key) {
    for (std::size_t i = 0; i < changedCount_; ++i)
        if (changed_[i] == key) return;
    if (changedCount_ == changed_.size())
        changed_.emplace_back(key);
    else
        changed_[changedCount_].assign(key);
    ++changedCount_;
}

void SqliteKv::Committed() {
    changedCount_ = 0;
    rewrite_ = false;
    inTxn_ = false;
}

// The transaction is gone; memory keeps its changes until a commit takes them.
void SqliteKv::KeepForRetry() {
    if (inTxn_) Rollback();
    inTxn_ = false;
    rewrite_ = changedCount_ > 0;
}

void SqliteKv::Checkpoint() {
    if (!wal_ || walPages_ < kCheckpointPages) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
        SQLITE_OK) {
        ++Frame().stats.checkpoints;
        walPages_ = 0;
    }
}

bool SqliteKv::EndFrame() {
    FrameState& f = Frame();
    // Index by index: a step may add or remove steps.
    for (std::size_t i = 0; i < PreCommits().size(); ++i) {
        const PreCommitStep step = PreCommits()[i];
        step.step(step.owner);
    }
    f.inFrame = false;
    if (f.hook) f.hook(0);
    bool ok = CommitAll(true);
    // Nothing waiting while the stores refuse writes (a refused write leaves
    // memory as it was): try a commit of nothing, so that saving, and with it
    // the payments it holds back, comes back once the disk takes writes again.
    if (ok && !f.saving && !f.writeFailed && --f.framesToProbe <= 0) {
        f.framesToProbe = kProbeEveryFrames;
        ok = Probe();
    }
    if (f.hook) f.hook(2);
    return ok;
}

bool SqliteKv::Probe() {
    FrameState& f = Frame();
    for (SqliteKv* s : Registry()) {
        if (!s->db_ || s->Waiting()) continue;
        const bool ok = !InjectedFailure() && s->Begin() && s->WriteSeq(s->seqNo_) && s->Commit();
        if (!ok) {
            if (sqlite3_get_autocommit(s->db_) == 0) s->Rollback();
            return false;
        }
        break;
    }
    SavingAgain(f);
    return true;
}

bool SqliteKv::CommitWaiting() {
    for (SqliteKv* s : Registry())
        if (s->Waiting()) return CommitAll(false);
    return true;
}

bool SqliteKv::CommitAll(bool framed) {
    FrameState& f = Frame();
    SqliteKv* journal = nullptr;
    std::uint64_t seq = 0;
    int waiting = 0;
    for (SqliteKv* s : Registry()) {
        seq = std::max(seq, s->seqNo_);
        waiting += s->Waiting();
        if (!journal && s->Waiting()) journal = s;
    }
    if (!journal) return true;
    // Frame numbers only tell, at the next open, which store missed a frame
    // split across stores. A store committing alone that already holds the
    // newest number keeps it: writing it again would log a page per commit.
    const bool numbered = waiting > 1 || journal->seqNo_ < seq;
    if (numbered) ++seq;

    // The first store's commit carries the others' changes, so that a kill
    // before their own commits cannot split the frame.
    bool ok = true;
    for (SqliteKv* s : Registry())
        if (ok && s->Waiting()) ok = s->PrepareCommit();
    // An empty redo table is not cleared again: that would log a page per commit.
    ok = ok && (!numbered || journal->WriteSeq(seq)) &&
         (!journal->redoHeld_ || Run(journal->redoClear_));
    bool redoHeld = false;
    if (!journal->file_.empty())
        for (SqliteKv* s : Registry())
            if (ok && s != journal && s->Waiting() && !s->file_.empty() && s->dir_ == journal->dir_) {
                ok = journal->WriteRedo(*s);
                redoHeld = redoHeld || s->changedCount_ > 0;
            }
    ok = ok && !InjectedFailure() && journal->Commit();
    if (!ok) {
        if (!f.failureLogged)
            Log::Error(journal->Describe() + ": the frame's changes cannot be committed (" +
                       std::string(sqlite3_errmsg(journal->db_)) +
                       "); they are kept and written again with the next commit");
        f.failureLogged = true;
        for (SqliteKv* s : Registry())
            if (s->Waiting()) s->KeepForRetry();
        f.saving = false;
        return false;
    }
    journal->seqNo_ = seq;
    journal->redoHeld_ = redoHeld;
    journal->Committed();
    journal->Checkpoint();
    if (framed && f.hook) f.hook(1);
    for (SqliteKv* s : Registry()) {
        if (!s->Waiting()) continue;
        if (s->WriteSeq(seq) && s->Commit()) {
            s->seqNo_ = seq;
            s->Committed();
        } else {
            // The journal holds these changes for the next open; this run
            // writes them again with the next commit.
            Log::Error(s->Describe() + ": the frame's changes cannot be committed (" +
                       std::string(sqlite3_errmsg(s->db_)) + "); they are kept in " +
                       Quoted(journal->file_) + " and written again with the next commit");
            s->KeepForRetry();
            ok = false;
        }
        s->Checkpoint();
    }
    ++f.stats.commits;
    if (ok && !(framed && f.writeFailed))
        SavingAgain(f);
    else
        f.saving = false;
    return ok;
}

// Replays into this store the changes `source` carries for it from a frame
// whose commit here never happened.
bool SqliteKv::ApplyRedoFrom(SqliteKv& source) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(source.db_, "SELECT key, type, value FROM frame_redo WHERE file = ?1",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    BindText(stmt, 1, name_);
    std::vector<std::pair<std::string, std::optional<Entry>>> redo;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::optional<Entry> e;
        if (sqlite3_column_type(stmt, 1) != SQLITE_NULL)
            e = Entry{ColumnText(stmt, 1), ColumnText(stmt, 2)};
        redo.emplace_back(ColumnText(stmt, 0), std::move(e));
    }
    sqlite3_finalize(stmt);
    if (!Begin()) return false;
    bool ok = true;
    for (const auto& [key, e] : redo) ok = ok && WriteRow(key, e ? &*e : nullptr);
    ok = ok && WriteSeq(source.seqNo_) && Run(commit_);
    if (!ok) {
        Rollback();
        return false;
    }
    ++version_;
    for (auto& [key, e] : redo) {
        if (e)
            rows_[key] = std::move(*e);
        else
            rows_.erase(key);
    }
    seqNo_ = source.seqNo_;
    // A later frame that changed only the other store leaves nothing to replay.
    if (!redo.empty())
        Log::Warning(Describe() + ": the last frame was cut short; recovered " +
                     std::to_string(redo.size()) + " change(s) from " + Quoted(source.file_));
    return true;
}

void SqliteKv::RecoverWith(SqliteKv& peer) {
    if (peer.file_.empty() || file_.empty() || peer.file_.parent_path() != file_.parent_path())
        return;
    if (peer.seqNo_ > seqNo_)
        ApplyRedoFrom(peer);
    else if (seqNo_ > peer.seqNo_)
        peer.ApplyRedoFrom(*this);
}

void SqliteKv::FinalizeStatements() {
    for (sqlite3_stmt** st :
         {&put_, &update_, &erase_, &rowid_, &seq_, &redoClear_, &redoAdd_, &begin_, &commit_,
          &rollback_}) {
        if (*st) sqlite3_finalize(*st);
        *st = nullptr;
    }
}

SqliteKv::~SqliteKv() {
    Close();
}

bool SqliteKv::OpenConnection(const std::string& target, std::string& problem, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string what) {
        problem = std::move(what);
        damaged = IsDamage(code);
        FinalizeStatements();
        sqlite3_close_v2(db);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_stmt* stmt = nullptr;

    // The journal mode is left as found until the file is known sound: the
    // checks below only read.
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));

    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    rc = sqlite3_step(stmt);
    std::string verdict = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db));
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + verdict);

    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS kv("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    std::map<std::string, Entry, std::less<>> rows;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr);
    // A "kv" table that lacks our columns is someone else's data: treat as damage.
    if (rc != SQLITE_OK)
        return fail(rc == SQLITE_ERROR ? SQLITE_CORRUPT : rc,
                    "cannot read the table: " + std::string(sqlite3_errmsg(db)));
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows[ColumnText(stmt, 0)] = Entry{ColumnText(stmt, 1), ColumnText(stmt, 2)};
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return fail(rc, "cannot read the table: " + std::string(sqlite3_errmsg(db)));

    // Then a write-ahead log: a commit is one append that a kill cannot undo,
    // and only checkpoints sync. Not where the log could not be made (a
    // read-only directory, something else in its place); the file goes back
    // to a rollback journal when closed, so it stays readable there too.
    bool wal = false;
    if (target != ":memory:") {
        rc = sqlite3_prepare_v2(
            db, CanKeepLog(target) ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", -1,
            &stmt, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) wal = ColumnText(stmt, 0) == "wal";
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (wal)
            for (const char* pragma : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"})
                if ((rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr)) != SQLITE_OK)
                    return fail(rc, sqlite3_errmsg(db));
    }

    // Which frame the file last committed, and the redo copy it carries.
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS frame_commit("
                      "id INTEGER PRIMARY KEY CHECK(id = 1), seq INTEGER NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS frame_redo("
                      "file TEXT NOT NULL, key TEXT NOT NULL, type TEXT, value TEXT)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    std::uint64_t seqNo = 0;
    rc = sqlite3_prepare_v2(db, "SELECT seq FROM frame_commit WHERE id = 1", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (sqlite3_step(stmt) == SQLITE_ROW)
        seqNo =
            static_cast<std::uint64_t>(std::max<sqlite3_int64>(0, sqlite3_column_int64(stmt, 0)));
    sqlite3_finalize(stmt);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&put_,
         "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&update_, "UPDATE kv SET type = ?2, value = ?3 WHERE key = ?1"},
        {&erase_, "DELETE FROM kv WHERE key = ?1"},
        {&rowid_, "SELECT rowid FROM kv WHERE key = ?1"},
        {&seq_,
         "INSERT INTO frame_commit(id, seq) VALUES(1, ?1) "
         "ON CONFLICT(id) DO UPDATE SET seq = excluded.seq"},
        {&redoClear_, "DELETE FROM frame_redo"},
        {&redoAdd_, "INSERT INTO frame_redo(file, key, type, value) VALUES(?1, ?2, ?3, ?4)"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [target, sql] : statements)
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, sql, -1, target, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));

    db_ = db;
    wal_ = wal;
    if (target != ":memory:") {
        const std::filesystem::path file(target);
        name_ = FileName(file);
        dir_ = file.parent_path().string();
    }
    walPages_ = 0;
    seqNo_ = seqNo;
    redoHeld_ = true;  // until a commit clears it
    rows_ = std::move(rows);
    ++version_;
    if (wal) sqlite3_wal_hook(db, &SqliteKv::WalHook, this);
    Registry().push_back(this);
    return true;
}

bool SqliteKv::Open(const std::filesystem::path& file) {
    Close();
    const std::string name = "Store file " + Quoted(file);
    auto unusable = [&](std::string text) {
        Log::Error(text);
        OpenInMemory();
        damage_ = std::move(text);
        return false;
    };
    // The library would open a FIFO and then wait on it.
    if (IsNonRegular(file))
        return unusable(name + " is not a regular file; changes will not be kept");
    std::string problem;
    bool damaged = false;
    if (OpenConnection(file.string(), problem, damaged)) {
        file_ = file;
        for (SqliteKv* peer : Registry())
            if (peer != this) RecoverWith(*peer);
        return true;
    }
    if (!damaged)
        return unusable(name + " cannot be opened (" + problem + "); changes will not be kept");

    const auto aside = FreeAsideName(file);
    std::string moveProblem;
    if (!MoveAside(file, aside, moveProblem))
        return unusable(name + " is damaged (" + problem + ") and cannot be moved aside (" +
                        moveProblem + "); changes will not be kept");
    std::string freshProblem;
    if (!OpenConnection(file.string(), freshProblem, damaged))
        return unusable(name + " is damaged (" + problem + "); kept it as " + Quoted(aside) +
                        " but cannot start a new one (" + freshProblem +
                        "); changes will not be kept");
    file_ = file;
    damage_ = name + " is damaged (" + problem + "); kept it as " + Quoted(aside) +
              " and started an empty one";
    Log::Error(damage_);
    return true;
}

void SqliteKv::OpenInMemory() {
    Close();
    std::string problem;
    bool damaged = false;
    if (!OpenConnection(":memory:", problem, damaged))
        Log::Error("In-memory store cannot be made (" + problem + ")");
}

void SqliteKv::CloseConnection() {
    if (db_) {
        // A store closed mid-frame, or with changes a failed commit left
        // waiting, keeps them if it can.
        if (Waiting() && !(PrepareCommit() && WriteSeq(seqNo_) && Commit())) {
            Rollback();
            Log::Error(Describe() + ": the frame's changes cannot be committed at close (" +
                       std::string(sqlite3_errmsg(db_)) + ")");
        }
        Committed();
        if (wal_) Exec("PRAGMA journal_mode=DELETE");
    }
    FinalizeStatements();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    wal_ = false;
    seqNo_ = 0;
    name_.clear();
    dir_.clear();
    std::erase(Registry(), this);
}

void SqliteKv::Close() {
    CloseConnection();
    rows_.clear();
    ++version_;
    file_.clear();
    lastWriteOk_ = true;
    damage_.clear();
}

std::string SqliteKv::Describe() const {
    return file_.empty() ? std::string("In-memory store") : "Store file " + Quoted(file_);
}

const SqliteKv::Entry* SqliteKv::Find(std::string_view key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
}

std::optional<SqliteKv::Entry> SqliteKv::Get(std::string_view key) const {
    if (const Entry* e = Find(key)) return *e;
    return std::nullopt;
}

std::vector<std::string> SqliteKv::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(rows_.size());
    for (const auto& [key, entry] : rows_) keys.push_back(key);
    return keys;
}

bool SqliteKv::Put(std::string_view key, std::string_view type, std::string_view value) {
    if (!db_) {
        Log::Error("Store is not open; cannot write key '" + std::string(key) + "'");
        return lastWriteOk_ = false;
    }
    auto it = rows_.find(key);
    // A value of the stored type and width is compared span by span, and
    // writing what is already stored would only cost a commit.
    Span spans[kMaxSpans];
    std::size_t changes = kMaxSpans + 1;
    if (it != rows_.end() && it->second.type == type && it->second.value.size() == value.size()) {
        changes = Differences(it->second.value, value, spans, kMaxSpans);
        if (changes == 0) return lastWriteOk_ = true;
    }

    FrameState& f = Frame();
    // Outside a frame a change commits at once, after what earlier failed
    // commits left waiting, so the file never holds a later change without them.
    if (!f.inFrame && !CommitWaiting()) {
        Log::Error(Describe() + ": cannot write key '" + std::string(key) +
                   "' while earlier changes cannot be committed; it keeps its previous value");
        return lastWriteOk_ = false;
    }
    if (f.inFrame && !OpenTransaction()) {
        f.writeFailed = true;
        return lastWriteOk_ = f.saving = false;
    }
    // Patched only while the file holds what memory holds: after a failed
    // commit the frame's changes are written whole again.
    const bool patch = changes <= kMaxSpans && !rewrite_ && value.size() >= kPatchFrom;
    const int rc = InjectedFailure() ? SQLITE_FULL
                   : patch           ? StepPatch(key, type, value, spans, changes)
                                     : StepWrite(key, type, value, it != rows_.end());
    const std::string error = rc == SQLITE_DONE
                                  ? std::string()
                                  : (rc == SQLITE_FULL ? std::string(sqlite3_errstr(rc))
                                                       : std::string(sqlite3_errmsg(db_)));
    if (rc != SQLITE_DONE) {
        Log::Error(Describe() + ": cannot write key '" + std::string(key) + "' (" + error +
                   "); it keeps its previous value");
        // Some failures roll the whole transaction back, and a patch that
        // failed part way leaves the row half written: the frame's other
        // changes are then written again before the commit.
        if (inTxn_ && (patch || sqlite3_get_autocommit(db_))) KeepForRetry();
        if (f.inFrame) f.writeFailed = true;
        return lastWriteOk_ = f.saving = false;
    }
    if (inTxn_) MarkChanged(key);
    ++f.stats.writes;
    if (!f.inFrame) f.saving = true;
    ++version_;
    if (patch) {
        for (std::size_t i = 0; i < changes; ++i)
            it->second.value.replace(spans[i].at, spans[i].size, value.data() + spans[i].at,
                                     spans[i].size);
    } else if (it != rows_.end()) {
        AssignKept(it->second.type, type);
        AssignKept(it->second.value, value);
    } else {
        rows_.emplace(std::string(key), Entry{std::string(type), std::string(value)});
    }
    return lastWriteOk_ = true;
}

bool SqliteKv::Erase(std::string_view key) {
    if (!db_) {
        Log::Error("Store is not open; cannot erase key '" + std::string(key) + "'");
        return lastWriteOk_ = false;
    }
    auto it = rows_.find(key);
    if (it == rows_.end()) return lastWriteOk_ = true;

    FrameState& f = Frame();
    if (!f.inFrame && !CommitWaiting()) {
        Log::Error(Describe() + ": cannot erase key '" + std::string(key) +
                   "' while earlier changes cannot be committed; it keeps its value");
        return lastWriteOk_ = false;
    }
    if (f.inFrame && !OpenTransaction()) return lastWriteOk_ = false;
    BindText(erase_, 1, key);
    const int rc = sqlite3_step(erase_);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
    if (rc != SQLITE_DONE) {
        Log::Error(Describe() + ": cannot erase key '" + std::string(key) + "' (" + error +
                   "); it keeps its value");
        if (inTxn_ && sqlite3_get_autocommit(db_)) KeepForRetry();
        return lastWriteOk_ = false;
    }
    if (inTxn_) MarkChanged(key);
    ++f.stats.writes;
    rows_.erase(it);
    ++version_;
    return lastWriteOk_ = true;
}

}  // namespace engine
