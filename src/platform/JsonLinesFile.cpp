#include "platform/JsonLinesFile.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace platform {

JsonLinesFile::~JsonLinesFile() {
    if (fd_ >= 0) close(fd_);
}

std::filesystem::path JsonLinesFile::Path() const {
    return path_.empty() ? engine::DataDir() / fileName_ : path_;
}

bool JsonLinesFile::Open() {
    path_ = Path();
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::string problem;
    fd_ = engine::OpenRegularForAppend(path_, problem);
    if (fd_ < 0) {
        failed_ = true;
        engine::Log::Error("JsonLinesFile: cannot open '" + path_.string() + "' for writing (" +
                           problem + "); lines are kept in memory only");
    }
    return fd_ >= 0;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    if (failed_) return false;
    if (fd_ < 0 && !Open()) return false;
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            engine::Log::Warning("JsonLinesFile: writing '" + path_.string() +
                                 "' failed; later lines are kept in memory only");
            return false;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace platform
