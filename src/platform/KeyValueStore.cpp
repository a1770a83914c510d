/*
 * Stores each value as text beside a type name, and on loading checks that name before parsing the
 * text. Loads go through Text, saves through Put, and both reach the table by way of Store, which
 * opens it in memory if need be. Open, OpenInMemory and Close use State directly instead, and
 * first clear what was remembered about the previous table's keys.
 */
#include "platform/KeyValueStore.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

#include "engine/Log.h"
#include "engine/Sqlite.h"

namespace platform {
namespace {

// Written to the store as each value's type. Changing one would make the values already saved
// under it read as defaults.
constexpr std::string_view kBool = "bool";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";

// The transparent std::less<> lets both containers be searched by string_view, so checking a key
// builds no temporary string.
struct StoreState {
    engine::SqliteKv store;
    // Keys already reported as unreadable; some are read every frame.
    std::set<std::string, std::less<>> warned;
    // Per float key, the last finite value read or written in this run.
    std::map<std::string, float, std::less<>> lastFinite;
};

StoreState& State() {
    static StoreState state;
    return state;
}

engine::SqliteKv& Store() {
    StoreState& s = State();
    if (!s.store.IsOpen()) {
        engine::Log::Warning("Save store used before KeyValueStore::Open; keeping it in memory");
        s.store.OpenInMemory();
    }
    return s.store;
}

void WarnOnce(std::string_view key, const engine::SqliteKv::Entry& e, std::string_view wanted) {
    auto& warned = State().warned;
    if (warned.contains(key)) return;
    warned.emplace(key);
    engine::Log::Warning("Saved value '" + std::string(key) + "' holds " + e.type + " '" + e.value +
                         "', expected " + std::string(wanted) + "; using the default");
}

// The stored text of `key` when it has type `wanted`; null (after a warning)
// when it has another type, null (silently) when the key is missing.
const std::string* Text(std::string_view key, std::string_view wanted) {
    const engine::SqliteKv::Entry* e = Store().Find(key);
    if (!e) return nullptr;
    if (e->type != wanted) {
        WarnOnce(key, *e, wanted);
        return nullptr;
    }
    // Points into the store's entry, not at a copy; each load is done with it before anything is
    // saved.
    return &e->value;
}

// The number must fill the whole text: "12abc" stops at "a" and fails, as do an empty text and an
// int out of range such as "99999999999". "inf" and "nan" do parse as floats, which is why
// LoadFiniteFloat checks again.
template <class T>
bool Parse(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, err] = std::from_chars(text.data(), end, out);
    return err == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool KeyValueStore::Open(const std::filesystem::path& dataDir) {
    State().warned.clear();
    State().lastFinite.clear();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        engine::Log::Warning("Cannot create data directory '" + dataDir.string() +
                             "': " + ec.message());
    return State().store.Open(dataDir / "save.sqlite");
}

void KeyValueStore::OpenInMemory() {
    State().warned.clear();
    State().lastFinite.clear();
    State().store.OpenInMemory();
}

void KeyValueStore::Close() {
    State().warned.clear();
    State().lastFinite.clear();
    State().store.Close();
}

bool KeyValueStore::LoadBool(std::string_view key, bool defaultValue) {
    const std::string* text = Text(key, kBool);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    // Text has just found this key, so Find has an entry to give. Only the exact words true and
    // false are accepted: "1" stored as a bool ends here.
    WarnOnce(key, *Store().Find(key), kBool);
    return defaultValue;
}

int KeyValueStore::LoadInt(std::string_view key, int defaultValue) {
    const std::string* text = Text(key, kInt);
    if (!text) return defaultValue;
    int value = 0;
    if (Parse(*text, value)) return value;
    WarnOnce(key, *Store().Find(key), kInt);
    return defaultValue;
}

float KeyValueStore::LoadFloat(std::string_view key, float defaultValue) {
    const std::string* text = Text(key, kFloat);
    if (!text) return defaultValue;
    float value = 0;
    if (Parse(*text, value)) return value;
    WarnOnce(key, *Store().Find(key), kFloat);
    return defaultValue;
}

float KeyValueStore::LoadFiniteFloat(std::string_view key, float defaultValue) {
    auto& last = State().lastFinite;
    const float value = LoadFloat(key, defaultValue);
    auto it = last.find(key);
    if (std::isfinite(value)) {
        if (it == last.end())
            last.emplace(std::string(key), value);
        else
            it->second = value;
        return value;
    }
    // Shares the set with WarnOnce, so a key already reported for its type or text is not reported
    // again here.
    if (!State().warned.contains(key)) {
        State().warned.emplace(key);
        engine::Log::Warning("Saved value '" + std::string(key) + "' is not a finite number; " +
                             (it == last.end() ? "using the default" : "keeping the last one"));
    }
    return it == last.end() ? defaultValue : it->second;
}

bool KeyValueStore::Unreadable(std::string_view key) {
    return State().warned.contains(key) && Store().Has(key);
}

bool KeyValueStore::SaveBool(std::string_view key, bool value) {
    return Store().Put(key, kBool, value ? "true" : "false");
}

bool KeyValueStore::SaveInt(std::string_view key, int value) {
    return Store().Put(key, kInt, std::to_string(value));
}

bool KeyValueStore::SaveFloat(std::string_view key, float value) {
    // Shortest form that reads back to exactly this float.
    char buf[32];
    // 0.1f is written as "0.1". Even a long form such as -1.1754944e-38 takes only 14 of the 32
    // bytes.
    auto [end, err] = std::to_chars(buf, buf + sizeof buf, value);
    if (err != std::errc()) {
        engine::Log::Error("Cannot format the float for saved value '" + std::string(key) + "'");
        return false;
    }
    return Store().Put(key, kFloat, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

std::uint64_t KeyValueStore::Version() {
    return Store().Version();
}

bool KeyValueStore::HasKey(std::string_view key) {
    return Store().Has(key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    return Store().Erase(key);
}

bool KeyValueStore::DeleteAll() {
    bool ok = true;
    // Erase stands left of && so that it runs for each key even after one has failed; the result
    // is true only if all succeeded.
    for (const std::string& key : Store().Keys()) ok = Store().Erase(key) && ok;
    State().warned.clear();
    return ok;
}

std::vector<std::string> KeyValueStore::Keys() {
    return Store().Keys();
}

std::filesystem::path KeyValueStore::File() {
    return Store().File();
}

std::string KeyValueStore::Damage() {
    // Asks State directly, since Store would open an in-memory table, with a warning, when none is
    // open.
    return State().store.Damage();
}

}  // namespace platform
