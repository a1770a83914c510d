#pragma once
// One JSON document per line, appended to a file in the data directory and
// flushed line by line, so a killed run keeps what it wrote. A file that
// cannot be opened or written logs one warning and later lines are dropped
// from the file (callers keep their in-memory record). Something at the path
// that is not a regular file (a folder, a pipe, a device) is never opened for
// writing or waited on: one error, and lines stay in memory. Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/World.h"

namespace platform {

// {"seq": seq, "frame": ..., "time": ...} (the world's frame count and game
// time) followed by the members of `body`: the head of a stand-in's line.
nlohmann::ordered_json StampedLine(std::int64_t seq, const engine::World& world,
                                   const nlohmann::ordered_json& body);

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

    // The lines written so far by any run, oldest first, for a stand-in that
    // keeps state across launches. A missing file reads as none; a path that
    // is not a regular file, or an unreadable one, logs one error and reads
    // as none; lines that are not JSON objects are skipped with one warning.
    std::vector<nlohmann::ordered_json> ReadExisting();

    // Where lines go (resolved now if no line was written yet).
    std::filesystem::path Path() const;

  private:
    bool Open();
    // One error, and the file is off for good.
    void Refuse(const std::string& why);

    std::string fileName_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace platform
