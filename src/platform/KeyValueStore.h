#pragma once
// The typed save store: bool, int and float values by key, in one process-wide
// table kept in "save.sqlite" in the data directory (apart from the string
// preferences). Reads come from memory; a save between frames is committed
// before it returns, one inside a frame together with everything else the
// frame stored (SqliteKv), so a kill keeps the frame whole or not at all.
//
// - A key never written reads as the caller's default, and reading writes nothing.
// - A value stored with another type (or unreadable text) reads as the default;
//   the first such read of a key logs one warning naming the key and both types.
// - Floats are stored as the shortest text that reads back to the same float,
//   so every value (including -0, the infinities and the largest magnitudes)
//   round-trips bit for bit.
// - A damaged file is moved aside by the storage layer (one error) and the
//   store starts empty, so every read gives its default.
// - Used before Open: opens in memory with one warning, and play goes on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyValueStore {
  public:
    // Opens "<dataDir>/save.sqlite", creating the directory. Returns false
    // (after logging) when the store could only be kept in memory.
    static bool Open(const std::filesystem::path& dataDir);
    static void OpenInMemory();
    static void Close();

    static bool LoadBool(std::string_view key, bool defaultValue);
    static int LoadInt(std::string_view key, int defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    // LoadFloat that refuses a non-finite value (one warning): it reads as the
    // last finite value this store held for the key in this run, else the default.
    static float LoadFiniteFloat(std::string_view key, float defaultValue);
    // Whether `key` holds a value that a load of it found unreadable.
    static bool Unreadable(std::string_view key);

    // Return whether the value reached the file (always true in memory). On a
    // failed write the old value stays, in memory and on disk.
    static bool SaveBool(std::string_view key, bool value);
    static bool SaveInt(std::string_view key, int value);
    static bool SaveFloat(std::string_view key, float value);

    // Moves whenever any stored value may have changed (a save or delete from
    // any caller, a frame's commit taken back, an open or close), so a typed
    // reader may keep what it read until this moves.
    static std::uint64_t Version();

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    // Removes every key; for tests and a full reset.
    static bool DeleteAll();
    // Sorted.
    static std::vector<std::string> Keys();

    // Empty when the store lives in memory.
    static std::filesystem::path File();
    // Empty unless the last Open found the file damaged, unopenable or locked
    // (then what was logged).
    static std::string Damage();
};

}  // namespace platform
