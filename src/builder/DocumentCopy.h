#pragma once
// The save document's file copy, written by a worker thread: the write syncs,
// so it never holds up the frame that asked for it. One writer only; a text
// handed over while another is being written waits, and a newer one replaces
// it. A failed write is handed back and logged by the asking thread.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class DocumentCopy {
  public:
    DocumentCopy() = default;
    // Waits for the writes handed over.
    ~DocumentCopy();
    DocumentCopy(const DocumentCopy&) = delete;
    DocumentCopy& operator=(const DocumentCopy&) = delete;

    // Queues `text` to replace `file` whole.
    void Write(const std::filesystem::path& file, std::string_view text);
    // Waits until every write handed over is done. False when one failed.
    bool Wait();
    // The failures reported since the last call (empty when none), each
    // "'file' (problem)"; the caller logs them.
    std::string TakeFailures();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::thread worker_;
    std::filesystem::path file_;
    std::string queued_;
    bool hasQueued_ = false;
    bool busy_ = false;
    bool stop_ = false;
    bool failedSinceWait_ = false;
    std::string failures_;
};
