#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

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
    if (p.empty() || p.is_absolute() || p.has_root_path()) return true;
    for (const auto& part : p)
        if (part == "..") return true;
    return false;
}

}  // namespace

std::filesystem::path Resources::ContentDir() {
    if (!State().overrideDir.empty()) return State().overrideDir;
    if (const char* env = std::getenv("PIZZASTORE_CONTENT"); env && *env) return env;
    return PIZZASTORE_CONTENT_DIR;
}

void Resources::SetContentDir(const std::filesystem::path& dir) {
    State().overrideDir = dir;
    ClearCache();
}

void Resources::ClearCache() {
    State().cache.clear();
}

std::filesystem::path Resources::PathOf(std::string_view name) {
    std::filesystem::path file = ContentDir() / std::filesystem::path(name);
    file += ".json";
    return file;
}

const nlohmann::ordered_json* Resources::Find(std::string_view name) {
    auto& cache = State().cache;
    if (auto it = cache.find(name); it != cache.end()) return &it->second;

    if (Escapes(std::filesystem::path(name))) {
        Log::Error("Asset name '" + std::string(name) +
                   "' is refused: it must be a relative path inside the content folder");
        return nullptr;
    }
    const auto file = PathOf(name);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    std::ifstream in;
    if (std::filesystem::is_regular_file(status)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        const char* why = !std::filesystem::exists(status)            ? "is missing"
                          : !std::filesystem::is_regular_file(status) ? "is not a file"
                                                                      : "cannot be read";
        Log::Error("Asset '" + std::string(name) + "': file '" + file.string() + "' " + why);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json j;
    if (!json_detail::Parse(text.str(), j,
                            "asset '" + std::string(name) + "' (" + file.string() + ")"))
        return nullptr;
    return &cache.emplace(std::string(name), std::move(j)).first->second;
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view name) {
    if (const auto* j = Find(name)) return *j;
    return std::nullopt;
}

}  // namespace engine
