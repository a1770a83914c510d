#include "data/Storage.h"

#include <cmath>
#include <string>

#include "data/StoredLimits.h"
#include "engine/Log.h"
#include "platform/KeyValueStore.h"

namespace {
using platform::KeyValueStore;

bool Load(std::string_view k, bool d) {
    return KeyValueStore::LoadBool(k, d);
}
int Load(std::string_view k, int d) {
    return stored_limits::Level(k, KeyValueStore::LoadInt(k, d));
}
float Load(std::string_view k, float d) {
    // A balance that is not a number would stay one for good.
    return KeyValueStore::LoadFiniteFloat(k, d);
}
bool Save(std::string_view k, bool v) {
    return KeyValueStore::SaveBool(k, v);
}
bool Save(std::string_view k, int v) {
    return KeyValueStore::SaveInt(k, v);
}
bool Save(std::string_view k, float v) {
    if (!std::isfinite(v)) {
        engine::Log::Error("Stored setting '" + std::string(k) +
                           "': refusing to store a value that is not a finite number");
        return false;
    }
    return KeyValueStore::SaveFloat(k, v);
}
}  // namespace

#define STORAGE_KEY(Constant, key, Property, Type, defaultValue) \
    Type Storage::Property() {                                   \
        return Load(Constant, Property##Default);                \
    }                                                            \
    bool Storage::Property(Type value) {                         \
        return Save(Constant, value);                            \
    }

#include "data/StorageKeys.inc"
#undef STORAGE_KEY

namespace {
constexpr Storage::KeyType TypeOf(bool) {
    return Storage::KeyType::Bool;
}
constexpr Storage::KeyType TypeOf(int) {
    return Storage::KeyType::Int;
}
constexpr Storage::KeyType TypeOf(float) {
    return Storage::KeyType::Float;
}
}  // namespace

const std::vector<Storage::KeyInfo>& Storage::Keys() {
#define STORAGE_KEY(Constant, key, Property, Type, defaultValue) {Constant, TypeOf(Type{})},
    static const std::vector<KeyInfo> keys = {
#include "data/StorageKeys.inc"
    };
#undef STORAGE_KEY
    return keys;
}
