/*
 * Turns an asset name into a JSON file path under the content folder, reads and parses the file,
 * and caches the result by name. Both the copying and the typed loads go through Find, which logs
 * each failure and returns null.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <map>

#include "engine/Files.h"
#include "engine/Log.h"

#ifndef PIZZASTORE_CONTENT_DIR
#define PIZZASTORE_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

struct ResourceState {
    std::filesystem::path overrideDir;
    // Failed loads are not cached, so a fixed file is picked up on the next try.
    std::map<std::string, nlohmann::ordered_json, std::less<>> cache;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

bool Escapes(const std::filesystem::path& p) {
    // An empty name would otherwise lead to a file called just ".json".
    if (p.empty() || p.is_absolute() || p.has_root_path()) return true;
    // Compares whole path components, so "tables/../x" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return true;
    return false;
}

}  // namespace

std::filesystem::path Resources::ContentDir() {
    if (!State().overrideDir.empty()) return State().overrideDir;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PIZZASTORE_CONTENT"); env && *env) return env;
    return PIZZASTORE_CONTENT_DIR;
}

void Resources::SetContentDir(const std::filesystem::path& dir) {
    State().overrideDir = dir;
    // The cache is keyed by name alone, so entries from the old folder would otherwise answer for
    // the new one.
    ClearCache();
}

void Resources::ClearCache() {
    State().cache.clear();
}

std::filesystem::path Resources::PathOf(std::string_view name) {
    std::filesystem::path file = ContentDir() / std::filesystem::path(name);
    // Appends instead of replacing an extension: "v1.2" becomes "v1.2.json", not "v1.json".
    file += ".json";
    return file;
}

const nlohmann::ordered_json* Resources::Find(std::string_view name) {
    auto& cache = State().cache;
    // Map nodes stay put as others are added, so the returned pointer holds until ClearCache.
    if (auto it = cache.find(name); it != cache.end()) return &it->second;

    if (Escapes(std::filesystem::path(name))) {
        Log::Error("Asset name '" + std::string(name) +
                   "' is refused: it must be a relative path inside the content folder");
        return nullptr;
    }
    const auto file = PathOf(name);
    std::string text, problem;
    switch (ReadRegularFile(file, JsonLimits{}.maxBytes, text, problem)) {
        case FileRead::Missing:
            problem = "is missing";
            break;
        case FileRead::Refused:
            break;
        case FileRead::Ok:
            // From here on, a non-empty text is what marks the read as failed.
            problem.clear();
            break;
    }
    if (!problem.empty()) {
        Log::Error("Asset '" + std::string(name) + "': file '" + file.string() + "' " + problem);
        return nullptr;
    }
    nlohmann::ordered_json j;
    if (!json_detail::Parse(text, j, "asset '" + std::string(name) + "' (" + file.string() + ")"))
        return nullptr;
    return &cache.emplace(std::string(name), std::move(j)).first->second;
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view name) {
    if (const auto* j = Find(name)) return *j;
    return std::nullopt;
}

}  // namespace engine
