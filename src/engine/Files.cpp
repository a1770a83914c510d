/*
 * Reads, appends to and replaces files through raw POSIX descriptors. Reading and appending check
 * the type on the open descriptor, not the path, so the file that was checked is the one used.
 * RequireRegular closes the descriptor when it refuses, so its callers just return, whereas
 * WriteAll leaves closing to its caller. Replacing a file depends on its order: write the
 * temporary, sync it, rename it, then sync the folder.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string Errno(int err) {
    return std::strerror(err);
}

// Checks that `fd` is a regular file; closes it otherwise.
bool RequireRegular(int fd, std::string& problem, struct stat* st) {
    if (fstat(fd, st) != 0) {
        problem = Errno(errno);
        close(fd);
        return false;
    }
    if (!S_ISREG(st->st_mode)) {
        problem = S_ISDIR(st->st_mode) ? "is a directory, not a file" : "is not a regular file";
        close(fd);
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view text, std::string& problem) {
    while (!text.empty()) {
        // A write may take only part of the text: if 4096 of 10000 bytes go out, the next round
        // sends the remaining 5904.
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            problem = Errno(errno);
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                         std::string& problem) {
    text.clear();
    // O_NOCTTY keeps a terminal at this path from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor out of programs started by exec.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Missing is told apart from a refusal and leaves `problem` untouched.
        if (errno == ENOENT) return FileRead::Missing;
        problem = Errno(errno);
        return FileRead::Refused;
    }
    struct stat st {};
    if (!RequireRegular(fd, problem, &st)) return FileRead::Refused;
    // Checked before the resize, so an oversized file costs no memory. A file of exactly maxBytes
    // passes.
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        problem = "is larger than " + std::to_string(maxBytes) + " bytes";
        close(fd);
        return FileRead::Refused;
    }
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    char extra = 0;
    for (;;) {
        // One byte past the expected size tells a file that grew meanwhile.
        char* into = got < text.size() ? text.data() + got : &extra;
        // For a 10-byte file the first read may take all 10, then one byte is asked for into
        // `extra`; getting 0 back confirms the end. An empty file starts with that probe.
        const std::size_t want = got < text.size() ? text.size() - got : 1;
        const ssize_t n = read(fd, into, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = Errno(errno);
            close(fd);
            return FileRead::Refused;
        }
        if (n == 0) break;
        if (got >= text.size()) {
            problem = "grew while it was read";
            close(fd);
            return FileRead::Refused;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    // A file that shrank meanwhile gave fewer bytes than expected; this cuts off the unused tail.
    text.resize(got);
    return FileRead::Ok;
}

int OpenRegularForAppend(const std::filesystem::path& file, std::string& problem) {
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
    const int fd =
        open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        problem = errno == ENXIO ? "is not a regular file" : Errno(errno);
        return -1;
    }
    struct stat st {};
    if (!RequireRegular(fd, problem, &st)) return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The caller owns the descriptor and has to close it.
    return fd;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text,
                     std::string& problem) {
    std::filesystem::path tmp = file;
    // Being in the same folder keeps the temporary on the same file system, which rename() needs.
    tmp += ".tmp";
    // A stale temporary (or something planted there) is replaced, never followed.
    unlink(tmp.c_str());
    // O_EXCL makes the open fail if something took the name after the unlink, so only a file
    // created here is written.
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        problem = Errno(errno);
        return false;
    }
    // Synced before the rename, so that a crash does not leave the final name on half-written
    // data. The comma expression stores the error and yields false.
    const bool ok =
        WriteAll(fd, text, problem) && (fsync(fd) == 0 || (problem = Errno(errno), false));
    close(fd);
    // From here a non-empty `problem` means failure, so it has to be empty when passed in.
    if (ok && IsNonRegular(file)) problem = "is not a regular file";
    if (!ok || !problem.empty() || rename(tmp.c_str(), file.c_str()) != 0) {
        // Only a failed rename gets here with no text yet; errno is read before unlink() can
        // change it.
        if (problem.empty()) problem = Errno(errno);
        unlink(tmp.c_str());
        return false;
    }
    // The rename itself is durable once the folder is synced.
    const int dir = open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the file is already replaced, so a folder that cannot be opened or synced does
    // not turn the result into a failure.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

// Follows links, and a path with nothing there gives false.
bool IsNonRegular(const std::filesystem::path& p) {
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace engine
