#pragma once
// The file layer the stores open their files through: the library's own,
// except that a commit's write-ahead log frames reach the log in one write.
// The library writes each frame as two writes (its header, then its page);
// here they are gathered in memory and written when the commit's last frame
// is complete, before the commit is published to other connections, so a
// commit costs one write call instead of two per page. A kill before that
// write loses the commit whole, as a kill before the library's writes would.
// Anything else done to the log (a read, a sync, its size, a truncation,
// closing it) writes what is gathered first.
#include <cstdint>

namespace engine::sqlite_log {

// The name to open a file with (sqlite3_open_v2's last argument); null when
// the layer could not be set up, which opens through the library's own.
const char* Vfs();

// Writes made to the logs gathered here, since the process started.
std::uint64_t LogWrites();

}  // namespace engine::sqlite_log
