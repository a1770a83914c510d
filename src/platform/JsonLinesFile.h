#pragma once
// One JSON document per line, appended to a file in the data directory and
// flushed line by line, so a killed run keeps what it wrote. A file that
// cannot be opened or written logs one warning and later lines are dropped
// from the file (callers keep their in-memory record); anything but a regular
// file at the path (a FIFO, a directory) is refused without waiting on it.
// Main thread only.
#include <filesystem>
#include <string>

#include "engine/Json.h"

namespace platform {

class JsonLinesFile {
  public:
    // `fileName` inside engine::DataDir(), resolved at the first line.
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // False when the line did not reach the file. Text that is not valid
    // UTF-8 is written with replacement characters rather than failing.
    bool Append(const nlohmann::ordered_json& line);

    // Where lines go (resolved now if no line was written yet).
    std::filesystem::path Path() const;

  private:
    bool Open();

    std::string fileName_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace platform
