#include "engine/Sqlite.h"

#include <sqlite3.h>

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

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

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

}  // namespace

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
        if (put_) sqlite3_finalize(put_);
        if (erase_) sqlite3_finalize(erase_);
        put_ = erase_ = nullptr;
        sqlite3_close_v2(db);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // A rollback journal with full sync: each commit is on disk before the
    // call returns, and a torn write is rolled back at the next open. It also
    // keeps a store readable in a read-only directory, which a WAL would not.
    for (const char* pragma : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
        rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    }

    sqlite3_stmt* stmt = nullptr;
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

    rc = sqlite3_prepare_v2(db,
                            "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                            "value = excluded.value",
                            -1, &put_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));

    db_ = db;
    rows_ = std::move(rows);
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
    if (put_) sqlite3_finalize(put_);
    if (erase_) sqlite3_finalize(erase_);
    put_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteKv::Close() {
    CloseConnection();
    rows_.clear();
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
    // Writing what is already stored would only cost a sync.
    if (it != rows_.end() && it->second.type == type && it->second.value == value)
        return lastWriteOk_ = true;

    BindText(put_, 1, key);
    BindText(put_, 2, type);
    BindText(put_, 3, value);
    const int rc = sqlite3_step(put_);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    if (rc != SQLITE_DONE) {
        Log::Error(Describe() + ": cannot write key '" + std::string(key) + "' (" + error +
                   "); it keeps its previous value");
        return lastWriteOk_ = false;
    }
    if (it != rows_.end())
        it->second = Entry{std::string(type), std::string(value)};
    else
        rows_.emplace(std::string(key), Entry{std::string(type), std::string(value)});
    return lastWriteOk_ = true;
}

bool SqliteKv::Erase(std::string_view key) {
    if (!db_) {
        Log::Error("Store is not open; cannot erase key '" + std::string(key) + "'");
        return lastWriteOk_ = false;
    }
    auto it = rows_.find(key);
    if (it == rows_.end()) return lastWriteOk_ = true;

    BindText(erase_, 1, key);
    const int rc = sqlite3_step(erase_);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
    if (rc != SQLITE_DONE) {
        Log::Error(Describe() + ": cannot erase key '" + std::string(key) + "' (" + error +
                   "); it keeps its value");
        return lastWriteOk_ = false;
    }
    rows_.erase(it);
    return lastWriteOk_ = true;
}

}  // namespace engine
