#pragma once
// Opening files that someone else may have put in our way: every open is
// non-blocking (a FIFO or device at the path never stalls the caller) and
// anything but a regular file is refused. Nothing here logs, so workers may
// use it; callers report the problem text.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FileRead { Ok, Missing, Refused };

// Reads the whole regular file at `file`, at most `maxBytes` long.
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                         std::string& problem);

// A descriptor open for appending to the regular file at `file` (created if
// missing), in blocking mode once it is known to be a regular file; -1 with
// `problem` set otherwise.
int OpenRegularForAppend(const std::filesystem::path& file, std::string& problem);

// Replaces `file` whole: written to a temporary beside it, synced, renamed.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text,
                     std::string& problem);

// Whether something other than a regular file (or a link to one) sits at `p`.
bool IsNonRegular(const std::filesystem::path& p);

}  // namespace engine
