/*
 * Keeps one process-wide key-value store, together with the set of keys already warned about, in a
 * static created on first use. Setters save a type tag beside each value, and typed getters check
 * that tag and fall back to the caller's default on a mismatch. Apart from opening, closing and
 * the damage query, calls reach the store through a helper that switches to memory when nothing is
 * open.
 */
#include "engine/Prefs.h"

#include <charconv>
#include <set>
#include <system_error>

#include "engine/Log.h"
#include "engine/Sqlite.h"

namespace engine {
namespace {

// Type tags saved with each value. Changing one makes values already stored under the old tag read
// as defaults.
constexpr std::string_view kString = "string";
constexpr std::string_view kInt = "int";

struct PrefsState {
    SqliteKv store;
    // Keys already reported as holding the wrong type; reads happen every frame.
    std::set<std::string, std::less<>> warned;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

SqliteKv& Store() {
    PrefsState& s = State();
    if (!s.store.IsOpen()) {
        Log::Warning("Preferences used before Prefs::Open; keeping them in memory");
        s.store.OpenInMemory();
    }
    return s.store;
}

void WarnOnce(std::string_view key, const std::string& text) {
    auto& warned = State().warned;
    if (warned.contains(key)) return;
    warned.emplace(key);
    Log::Warning(text);
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& dataDir) {
    // Warnings belong to one opened store, so a key reported earlier can be reported again for the
    // next.
    State().warned.clear();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        Log::Warning("Cannot create data directory '" + dataDir.string() + "': " + ec.message());
    // A failed directory creation does not end the attempt; the store's own result decides what
    // the caller sees.
    return State().store.Open(dataDir / "prefs.sqlite");
}

void Prefs::OpenInMemory() {
    State().warned.clear();
    State().store.OpenInMemory();
}

void Prefs::Close() {
    State().warned.clear();
    State().store.Close();
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const SqliteKv::Entry* e = Store().Find(key);
    if (!e) return std::string(defaultValue);
    if (e->type != kString) {
        WarnOnce(key, "Preference '" + std::string(key) + "' holds a " + e->type +
                          ", not a string; using the default");
        return std::string(defaultValue);
    }
    return e->value;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Store().Put(key, kString, value);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const SqliteKv::Entry* e = Store().Find(key);
    if (!e) return defaultValue;
    int value = 0;
    const char* end = e->value.data() + e->value.size();
    if (e->type == kInt) {
        auto [ptr, err] = std::from_chars(e->value.data(), end, value);
        // Both checks matter: "12a" parses as 12 but stops before the end, and "3000000000"
        // overflows a 32-bit int, so each gives the default.
        if (err == std::errc() && ptr == end) return value;
    }
    WarnOnce(key, "Preference '" + std::string(key) + "' holds " + e->type + " '" + e->value +
                      "', not a whole number; using the default");
    return defaultValue;
}

bool Prefs::SetInt(std::string_view key, int value) {
    return Store().Put(key, kInt, std::to_string(value));
}

std::optional<std::string> Prefs::GetStoredText(std::string_view key) {
    if (const SqliteKv::Entry* e = Store().Find(key)) return e->value;
    return std::nullopt;
}

bool Prefs::HasKey(std::string_view key) {
    return Store().Has(key);
}

bool Prefs::DeleteKey(std::string_view key) {
    return Store().Erase(key);
}

std::vector<std::string> Prefs::Keys() {
    return Store().Keys();
}

bool Prefs::Flush() {
    // Writes nothing itself; it only reports how the last write went.
    return Store().LastWriteOk();
}

std::filesystem::path Prefs::File() {
    return Store().File();
}

std::string Prefs::Damage() {
    // Asks the store directly, so a query before Open neither warns nor switches it to memory.
    return State().store.Damage();
}

}  // namespace engine
