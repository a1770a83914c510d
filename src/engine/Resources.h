#pragma once
// Data assets loaded by name: "<contentDir>/<name>.json", read once per run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace engine {

class Resources {
  public:
    // $PIZZASTORE_CONTENT if set, else the content folder of the source tree,
    // unless SetContentDir chose another.
    static std::filesystem::path ContentDir();
    // An empty path goes back to the default. Clears the cache.
    static void SetContentDir(const std::filesystem::path& dir);

    // The parsed asset, or nullopt after logging one error naming the file
    // and what is wrong. Names are relative ("tables/orders"); a name that is
    // absolute or climbs out with ".." is refused.
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view name);

    // The asset read into `out`; on any failure logs and leaves `out` untouched.
    template <class T>
    static bool Load(std::string_view name, T& out) {
        const nlohmann::ordered_json* j = Find(name);
        return j &&
               FromJsonValue(*j, out,
                             "asset '" + std::string(name) + "' (" + PathOf(name).string() + ")");
    }

    static void ClearCache();

  private:
    static const nlohmann::ordered_json* Find(std::string_view name);
    static std::filesystem::path PathOf(std::string_view name);
};

}  // namespace engine
