/*
 * Turns the settings table into typed getter and setter pairs and a list of keys. A getter goes
 * through Read, which calls the Load overload for its type only when the store's version differs
 * from the cached one. A setter picks a Save overload by type and leaves the cache alone, relying
 * on the version to move. The table is included twice here, each time under a different
 * STORAGE_KEY.
 */
#include "data/Storage.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "data/StoredLimits.h"
#include "engine/Log.h"
#include "platform/KeyValueStore.h"

namespace {
using platform::KeyValueStore;

bool Load(std::string_view k, bool d) {
    return KeyValueStore::LoadBool(k, d);
}
// Levels are bounded on reading only: a stored 0 under "speed_player" comes back as 1, while Save
// writes any int as given.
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

// What a getter last read, kept until the store's version moves: several
// settings are read many times a frame, and a string-keyed search each time
// showed in the frame's cost.
template <class T>
struct Cached {
    std::uint64_t version = std::numeric_limits<std::uint64_t>::max();  // never read
    T value{};
};

template <class T>
T Read(Cached<T>& cache, std::string_view k, T d) {
    // The version is taken before the load. If it moves in between, the cache carries the older
    // number and the next call loads again.
    const std::uint64_t now = KeyValueStore::Version();
    if (cache.version != now) {
        cache.value = Load(k, d);
        cache.version = now;
    }
    return cache.value;
}
}  // namespace

#define STORAGE_KEY(Constant, key, Property, Type, defaultValue) \
    Type Storage::Property() {                                   \
        static Cached<Type> cache;                               \
        return Read(cache, Constant, Property##Default);         \
    }                                                            \
    bool Storage::Property(Type value) {                         \
        return Save(Constant, value);                            \
    }

#include "data/StorageKeys.inc"
#undef STORAGE_KEY

namespace {
// Overload choice maps a setting's C++ type to its KeyType; the argument's value is unused.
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
