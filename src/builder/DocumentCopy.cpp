/*
 * Hands each save text to one worker thread through a single slot guarded by mutex_, and carries
 * failures back under the same lock. Write fills the slot and wakes Run, which does the file work
 * with the lock released; Wait and TakeFailures report the outcome.
 */
#include "builder/DocumentCopy.h"

#include "engine/Files.h"

DocumentCopy::~DocumentCopy() {
    {
        std::unique_lock lock(mutex_);
        // Set under the lock, or the worker could test its condition, miss the wake-up and sleep
        // on.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void DocumentCopy::Write(const std::filesystem::path& file, std::string_view text) {
    {
        std::unique_lock lock(mutex_);
        file_ = file;
        // Into the kept buffer: the worker swaps it out, and back in later.
        queued_.assign(text);
        hasQueued_ = true;
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool DocumentCopy::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !hasQueued_ && !busy_; });
    const bool ok = !failedSinceWait_;
    failedSinceWait_ = false;
    return ok;
}

std::string DocumentCopy::TakeFailures() {
    std::unique_lock lock(mutex_);
    std::string out;
    out.swap(failures_);
    return out;
}

void DocumentCopy::Run() {
    std::string text;
    std::filesystem::path file;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A queued text is written even when stop_ is set, so the destructor's join covers the
        // last one.
        wake_.wait(lock, [this] { return hasQueued_ || stop_; });
        if (!hasQueued_) return;  // stopping with nothing left to write
        text.swap(queued_);
        file = file_;
        hasQueued_ = false;
        // Set before unlocking, or Wait would see an empty slot and return during the write.
        busy_ = true;
        lock.unlock();
        std::string problem;
        const bool ok = engine::WriteFileAtomic(file, text, problem);
        lock.lock();
        busy_ = false;
        if (!ok) {
            failedSinceWait_ = true;
            if (!failures_.empty()) failures_ += "; ";
            failures_ += "'" + file.string() + "' (" + problem + ")";
        }
        done_.notify_all();
    }
}
