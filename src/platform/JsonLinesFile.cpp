/*
 * Keeps one file of JSON lines: ReadExisting loads what earlier runs left, and Append adds to the
 * end, opening the file on first use. Both settle the path through Path and share failed_, which
 * is not cleared once set, so after one failure both return at once. Reading leaves fd_ alone; it
 * is opened for appending only.
 */
#include "platform/JsonLinesFile.h"

#include <unistd.h>

#include <cerrno>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace platform {
namespace {

// A stand-in's own record; far more than any run writes.
constexpr std::size_t kMaxReadBytes = 64u << 20;

// A write may take only part of the text: if it takes 60 of 100 bytes, the next call starts at
// byte 60 with 40 left. An interruption by a signal is retried, while a result of zero counts as
// failure, since retrying it could loop forever.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// The stamps go in first and so lead the line; a body key of the same name would overwrite the
// stamp's value.
nlohmann::ordered_json StampedLine(std::int64_t seq, const engine::World& world,
                                   const nlohmann::ordered_json& body) {
    nlohmann::ordered_json out = {
        {"seq", seq}, {"frame", world.GetClock().frameCount}, {"time", world.GetClock().time}};
    for (const auto& [key, value] : body.items()) out[key] = value;
    return out;
}

JsonLinesFile::~JsonLinesFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path JsonLinesFile::Path() const {
    return path_.empty() ? engine::DataDir() / fileName_ : path_;
}

void JsonLinesFile::Refuse(const std::string& why) {
    failed_ = true;
    engine::Log::Error("JsonLinesFile: '" + path_.string() + "' " + why +
                       "; lines are kept in memory only");
}

bool JsonLinesFile::Open() {
    path_ = Path();
    std::error_code ec;
    // The error code is not looked at: a directory that could not be made shows up when the open
    // below fails.
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (engine::IsNonRegular(path_)) {
        Refuse("is not a regular file");
        return false;
    }
    std::string problem;
    fd_ = engine::OpenRegularForAppend(path_, problem);
    if (fd_ >= 0) return true;
    failed_ = true;
    engine::Log::Error("JsonLinesFile: cannot open '" + path_.string() + "' for writing (" +
                       problem + "); lines are kept in memory only");
    return false;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    if (failed_) return false;
    if (fd_ < 0 && !Open()) return false;
    // Compact output escapes line breaks inside strings, so the newline added here is the only one
    // and ReadExisting can split on it.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (!WriteAll(fd_, text)) {
        failed_ = true;
        engine::Log::Warning("JsonLinesFile: writing '" + path_.string() +
                             "' failed; later lines are kept in memory only");
        return false;
    }
    return true;
}

std::vector<nlohmann::ordered_json> JsonLinesFile::ReadExisting() {
    std::vector<nlohmann::ordered_json> out;
    if (failed_) return out;
    path_ = Path();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::status(path_, ec))) return out;
    std::string text, problem;
    switch (engine::ReadRegularFile(path_, kMaxReadBytes, text, problem)) {
        case engine::FileRead::Ok:
            break;
        case engine::FileRead::Missing:
            return out;
        case engine::FileRead::Refused:
            Refuse(problem);
            return out;
    }
    int skipped = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        // A last line without a newline runs to the end of the text. If a killed run cut it short,
        // it does not parse and is counted as skipped.
        if (nl == std::string::npos) nl = text.size();
        const std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        if (line.empty()) continue;
        auto doc = nlohmann::ordered_json::parse(line, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            ++skipped;
            continue;
        }
        out.push_back(std::move(doc));
    }
    if (skipped > 0)
        engine::Log::Warning("JsonLinesFile: '" + path_.string() + "' has " +
                             std::to_string(skipped) + " damaged line(s); they are skipped");
    return out;
}

}  // namespace platform
