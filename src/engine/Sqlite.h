#pragma once
// A small key-value table in one SQLite file, shared by the preference stores.
// Every row is cached at open, reads come from memory, and every change is
// written through in its own committed transaction, so a kill mid-write
// leaves the previous value on disk. Each value carries a type tag so that a
// typed store can tell a value of the wrong type.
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

    // Empty when the last Open found the file sound (or created it); else
    // what was wrong with it (damaged, unopenable, locked, not a file), as logged.
    const std::string& Damage() const { return damage_; }

  private:
    bool OpenConnection(const std::string& target, std::string& problem, bool& damaged);
    void CloseConnection();
    std::string Describe() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, Entry, std::less<>> rows_;
    bool lastWriteOk_ = true;
    std::string damage_;
};

}  // namespace engine
