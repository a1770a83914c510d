#pragma once
// Writes text and records as files under the game's data folder. Paths are
// relative to engine::DataDir(); an absolute path or one that climbs out with
// ".." is refused with an error. Text is written byte for byte (UTF-8),
// records as the engine's JSON.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Json.h"
#include "engine/Log.h"

class Saver {
  public:
    // `path`/`defaulName``extension`; folders are made as needed.
    static bool Save(const std::string& path, const std::string& defaulName,
                     std::string_view content, const std::string& extension);
    static bool Save(const std::string& path, std::string_view content);
    // Records only: text of any string type takes the overload above.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static bool Save(
        const std::string& path, const T& obj) {
        engine::Log::Info("Saved 2 at " + path);
        return Write(path, engine::ToJson(obj));
    }

    // The file under the data folder, or nothing (logged) for a path that
    // would leave it.
    static std::optional<std::filesystem::path> ResolveDataPath(std::string_view path);
    // Relative and never climbing with "..".
    static bool IsContainedPath(const std::filesystem::path& path);

  private:
    static bool Write(std::string_view path, std::string_view content);
};
