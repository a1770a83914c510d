/*
 * Reads and writes the stored settings by key, converting script text to the type the key was
 * declared with. CheckSetting and WriteSetting share Resolve, so text that passes the check is not
 * turned down for its form at the write; there only the store can still refuse. Inside, a failure
 * travels as the string side of a variant, and it leaves as an optional reason that is empty on
 * success.
 */
#include "headless/Settings.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <variant>

#include "data/Storage.h"
#include "engine/Json.h"
#include "platform/KeyValueStore.h"

namespace headless {
namespace {

using Json = nlohmann::ordered_json;
using Value = std::variant<bool, int, float>;

// Overloaded so that the macro in ReadSettings can pass whatever type a getter returns.
Json ToJson(bool v) {
    return v;
}
Json ToJson(int v) {
    return v;
}
Json ToJson(float v) {
    return engine::JsonFloat(v);
}

// Null for an unknown key, which Resolve turns into its message. The match is exact, case
// included.
const Storage::KeyInfo* FindKey(std::string_view key) {
    for (const auto& k : Storage::Keys())
        if (k.key == key) return &k;
    return nullptr;
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The value of `text` for a key of `type`, or the reason it is not one.
std::variant<Value, std::string> Convert(Storage::KeyType type, std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    switch (type) {
        case Storage::KeyType::Bool:
            if (text == "true" || text == "1") return Value(true);
            if (text == "false" || text == "0") return Value(false);
            return Quote(text) + " is not true or false";
        case Storage::KeyType::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(begin, end, v);
            // Comparing p with end refuses trailing text: for "12abc" the parse succeeds with 12
            // but stops at the a. A leading space or plus sign fails too, as does a number too
            // large for an int.
            if (text.empty() || ec != std::errc() || p != end)
                return Quote(text) + " is not a whole number";
            return Value(v);
        }
        case Storage::KeyType::Float: {
            float v = 0;
            auto [p, ec] = std::from_chars(begin, end, v);
            // from_chars reads "inf" and "nan" without an error, so the finite test has to turn
            // them away.
            if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v))
                return Quote(text) + " is not a number";
            return Value(v);
        }
    }
    return std::string("unknown type");
}

const char* TypeName(Storage::KeyType type) {
    switch (type) {
        case Storage::KeyType::Bool:
            return "a flag";
        case Storage::KeyType::Int:
            return "a whole number";
        case Storage::KeyType::Float:
            return "a number";
    }
    return "?";
}

// Puts the key and its type before the reason: for a flag K and the text maybe, it reads K is a
// flag: "maybe" is not true or false.
std::variant<Value, std::string> Resolve(std::string_view key, std::string_view text) {
    const Storage::KeyInfo* info = FindKey(key);
    if (!info) return "no stored setting " + Quote(key) + " (a snapshot lists them all)";
    auto v = Convert(info->type, text);
    if (auto* why = std::get_if<std::string>(&v))
        return std::string(key) + " is " + TypeName(info->type) + ": " + *why;
    return v;
}

}  // namespace

Json ReadSettings() {
    Json out = Json::object();
    // Through the game's own getters, so unwritten keys show their defaults.
#define STORAGE_KEY(Constant, key, Property, Type, defaultValue) \
    out[std::string(Storage::Constant)] = ToJson(Storage::Property());
#include "data/StorageKeys.inc"
#undef STORAGE_KEY
    return out;
}

std::optional<std::string> CheckSetting(std::string_view key, std::string_view value) {
    auto v = Resolve(key, value);
    if (auto* why = std::get_if<std::string>(&v)) return *why;
    return std::nullopt;
}

std::optional<std::string> WriteSetting(std::string_view key, std::string_view value) {
    auto v = Resolve(key, value);
    if (auto* why = std::get_if<std::string>(&v)) return *why;
    using platform::KeyValueStore;
    const Value& val = std::get<Value>(v);
    // Convert made the held type the key's declared type, so the save call chosen here matches the
    // declaration.
    bool stored = std::visit(
        [&](auto x) {
            using T = decltype(x);
            if constexpr (std::is_same_v<T, bool>)
                return KeyValueStore::SaveBool(key, x);
            else if constexpr (std::is_same_v<T, int>)
                return KeyValueStore::SaveInt(key, x);
            else
                return KeyValueStore::SaveFloat(key, x);
        },
        val);
    if (!stored) return "the save store did not take " + std::string(key);
    return std::nullopt;
}

}  // namespace headless
