#include "platform/JsonLinesFile.h"

#include "engine/Log.h"
#include "engine/Paths.h"

namespace platform {

std::filesystem::path JsonLinesFile::Path() const {
    return path_.empty() ? engine::DataDir() / fileName_ : path_;
}

bool JsonLinesFile::Open() {
    path_ = Path();
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::binary | std::ios::app);
    return out_.is_open();
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    if (failed_) return false;
    if (!out_.is_open() && !Open()) {
        failed_ = true;
        engine::Log::Warning("JsonLinesFile: cannot open '" + path_.string() +
                             "' for writing; lines are kept in memory only");
        return false;
    }
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        engine::Log::Warning("JsonLinesFile: writing '" + path_.string() +
                             "' failed; later lines are kept in memory only");
        return false;
    }
    return true;
}

}  // namespace platform
