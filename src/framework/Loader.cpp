/*
 * Turns a relative name into text from one of two roots: the content folder, guarded here by
 * Saver::IsContainedPath, or the data folder, resolved by Saver::ResolveDataPath. Failure comes
 * back as an empty string or list, so a caller cannot tell an empty file from a missing one.
 */
#include "framework/Loader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/Saver.h"

namespace {

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::string problem;
    return engine::ReadRegularFile(file, engine::JsonLimits{}.maxBytes, out, problem) ==
           engine::FileRead::Ok;
}

}  // namespace

std::string Loader::LoadTexAsset(const std::string& path, const std::string& fileName) {
    std::filesystem::path rel = std::filesystem::path(path) / fileName;
    if (!Saver::IsContainedPath(rel)) {
        engine::Log::Error("Loader: '" + rel.string() +
                           "' is not a path inside the content folder");
        return {};
    }
    const std::filesystem::path base = engine::Resources::ContentDir() / rel;
    std::string text;
    // Extensions are appended, not substituted: "level.1" is tried as "level.1", "level.1.json",
    // then "level.1.txt". A candidate that cannot be read falls through to the next.
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec) && ReadFile(file, text)) return text;
    }
    engine::Log::Error("Loader: no text asset '" + rel.string() + "'");
    return {};
}

std::vector<std::string> Loader::GetAllFileNameFrom(const std::string& folderName) {
    std::vector<std::string> names;
    std::filesystem::path rel(folderName);
    // IsContainedPath refuses an empty path, so the empty name is let through separately; it lists
    // the content folder itself.
    if (!folderName.empty() && !Saver::IsContainedPath(rel)) {
        engine::Log::Error("Loader: '" + folderName +
                           "' is not a folder inside the content folder");
        return names;
    }
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::ContentDir() / rel, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().stem().string());
    // Directory iteration order is unspecified, so sorting keeps the result repeatable. "a.json"
    // and "a.txt" give "a" twice.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Loader::ReadDataFile(const std::string& path) {
    // ResolveDataPath logs a refused path itself.
    auto file = Saver::ResolveDataPath(path);
    std::string text;
    if (file && !ReadFile(*file, text))
        engine::Log::Error("Loader: cannot read '" + file->string() + "'");
    return text;
}
