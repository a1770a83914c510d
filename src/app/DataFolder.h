#pragma once
// The data folder of one game: made if missing, checked for use, and locked
// so that a second game on the same folder is refused instead of writing
// over the first one's stores.
#include <filesystem>
#include <optional>
#include <string>

class DataFolderLock {
  public:
    // Makes `dir` if needed and takes its lock (DIR/.lock, with our pid in
    // it). Empty, with `error` set to one line, when the folder is unusable
    // or another game holds it.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& dir, std::string* error);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};
