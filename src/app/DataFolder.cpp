/*
 * Claims a data folder for one process by holding a kernel lock on a file inside it. Take makes
 * and checks the folder, opens the file, locks it and then writes the pid, closing the descriptor
 * on each failure after the open. The returned object owns that descriptor, and its life is the
 * life of the claim.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

std::string Why(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The pid the holder wrote, or "unknown" while it has not written it yet.
std::string HolderPid(int fd) {
    char buf[32] = {};
    // One byte is held back, so at most 31 are read; a failed read counts as empty text.
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    std::string_view text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    return text.empty() ? "unknown" : std::string(text);
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& dir,
                                                   std::string* error) {
    const std::string name = dir.string();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        *error = "cannot use the data folder " + name + ": " +
                 (ec ? ec.message() : std::string("it is not a folder"));
        return std::nullopt;
    }
    if (access(name.c_str(), W_OK | X_OK) != 0) {
        *error = "cannot use the data folder " + name + ": " + Why(errno);
        return std::nullopt;
    }
    const std::string file = (dir / ".lock").string();
    // Close-on-exec stops a program started by the game from inheriting the descriptor and keeping
    // the lock alive.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot use the data folder " + name + ": " + Why(errno);
        return std::nullopt;
    }
    // Held until the process ends, however it ends: the kernel drops it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the read in HolderPid may change errno.
        const int why = errno;
        *error = why == EWOULDBLOCK
                     ? name + " is in use by another game (pid " + HolderPid(fd) + ")"
                     : "cannot lock the data folder " + name + ": " + Why(why);
        close(fd);
        return std::nullopt;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    // Done only with the lock held, so a refused game leaves the holder's pid alone. Without the
    // truncation, writing 678 over 12345 would leave a stray 5 on a second line.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        *error = "cannot write to the data folder " + name + ": " + Why(errno);
        close(fd);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    // A moved-from lock holds -1 and closes nothing.
    if (fd_ >= 0) close(fd_);
}
