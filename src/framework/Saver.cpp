/*
 * Both Save overloads here go through Write, which resolves the path under the data folder, makes
 * the parent folders and replaces the file atomically; success is logged only after that.
 * IsContainedPath is a purely lexical test, so the path need not exist.
 */
#include "framework/Saver.h"

#include <system_error>

#include "engine/Files.h"
#include "engine/Paths.h"

bool Saver::IsContainedPath(const std::filesystem::path& path) {
    // The root check also catches forms that are not absolute, such as "C:x" on Windows.
    if (path.empty() || path.is_absolute() || path.has_root_path()) return false;
    // Whole components are compared: "a..b/c" passes, while "a/../b" is refused although it would
    // stay inside.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Saver::ResolveDataPath(std::string_view path) {
    std::filesystem::path rel(path);
    if (!IsContainedPath(rel)) {
        engine::Log::Error("Saver: '" + std::string(path) +
                           "' is not a relative path inside the data folder; refused");
        return std::nullopt;
    }
    return engine::DataDir() / rel;
}

bool Saver::Write(std::string_view path, std::string_view content) {
    auto file = ResolveDataPath(path);
    if (!file) return false;
    std::error_code ec;
    // Passing the error code keeps this from throwing; if a folder could not be made, the write
    // below reports the failure.
    if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), ec);
    // Written whole or not at all; a FIFO or folder in the way is refused.
    std::string problem;
    if (!engine::WriteFileAtomic(*file, content, problem)) {
        engine::Log::Error("Saver: could not write '" + file->string() + "' (" + problem + ")");
        return false;
    }
    return true;
}

bool Saver::Save(const std::string& path, const std::string& defaulName, std::string_view content,
                 const std::string& extension) {
    std::string fileName = defaulName + extension;
    // An empty path puts the file directly in the data folder.
    std::string combined = path.empty() ? fileName : path + "/" + fileName;
    if (fileName.empty() || combined.empty()) return false;
    if (!Write(combined, content)) return false;
    engine::Log::Info("<color=blue> Saved : file name = " + defaulName + " at path = " + path +
                      " </color>");
    return true;
}

bool Saver::Save(const std::string& path, std::string_view content) {
    if (path.empty()) return false;
    if (!Write(path, content)) return false;
    engine::Log::Info("<color=blue> Saved at path = " + path + " </color>");
    return true;
}
