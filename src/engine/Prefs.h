#pragma once
// The string preference store: one process-wide table of named strings (and
// whole numbers) kept in "prefs.sqlite" in the data directory. A set between
// frames is on disk when it returns, one inside a frame with the frame's
// commit (SqliteKv); reads come from memory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs {
  public:
    // Opens "<dataDir>/prefs.sqlite", creating the directory. Returns false
    // (after logging) when the store could only be kept in memory.
    static bool Open(const std::filesystem::path& dataDir);
    static void OpenInMemory();
    static void Close();

    // A value stored with the other type reads as the default (logged once per key).
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);

    // The stored text of `key` whatever its type tag; nullopt when missing.
    static std::optional<std::string> GetStoredText(std::string_view key);

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static std::vector<std::string> Keys();

    // Whether the last set succeeded (inside a frame: reached the frame's
    // transaction, which the frame's end commits).
    static bool Flush();

    // Empty when the store lives in memory.
    static std::filesystem::path File();
    // Empty unless the last Open found the file damaged, unopenable or locked
    // (then what was logged).
    static std::string Damage();
};

}  // namespace engine
