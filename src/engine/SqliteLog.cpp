#include "engine/SqliteLog.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace engine::sqlite_log {
namespace {

// Room for a commit's frames; a larger commit is written in pieces of this.
constexpr int kRoom = 64 * 1024;
// A frame's header; bytes 4-7 hold the file's size after a commit, and only
// a commit's last frame has them set.
constexpr int kFrameHeader = 24;

struct File {
    sqlite3_file base;               // its methods are kMethods
    sqlite3_file* real = nullptr;    // the library's file, right after this one
    unsigned char* gathered = nullptr;  // a log's frames not written yet
    int size = 0;                    // bytes gathered, from `at`
    sqlite3_int64 at = 0;
    bool commitHeader = false;       // the last write was a commit frame's header
    int failed = SQLITE_OK;          // a write that could not report its failure
    File* log = nullptr;             // a database's log, or a log's database
};

sqlite3_vfs* lower = nullptr;
sqlite3_vfs layer;
std::atomic<std::uint64_t> logWrites{0};

File* Of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

const sqlite3_io_methods* Real(File* f) {
    return f->real->pMethods;
}

// Frames are copied in fixed blocks, which compile to plain moves.
void Copy(unsigned char* to, const void* from, int n) {
    const auto* src = static_cast<const unsigned char*>(from);
    int i = 0;
    for (; i + 64 <= n; i += 64) std::memcpy(to + i, src + i, 64);
    if (i < n) std::memcpy(to + i, src + i, static_cast<std::size_t>(n - i));
}

int Flush(File* f) {
    if (f->failed != SQLITE_OK) return f->failed;
    if (f->size == 0) return SQLITE_OK;
    const int rc = Real(f)->xWrite(f->real, f->gathered, f->size, f->at);
    logWrites.fetch_add(1, std::memory_order_relaxed);
    f->size = 0;
    f->commitHeader = false;
    return rc;
}

// What the database's log gathered goes first: the library publishes a
// commit through the database's shared memory, and reads and checkpoints
// through either file. Where the call has no result to report a failure
// with, the log keeps it and fails from then on.
int FlushLog(File* db) {
    if (!db->log) return SQLITE_OK;
    const int rc = Flush(db->log);
    if (rc != SQLITE_OK) db->log->failed = rc;
    return rc;
}

int Close(sqlite3_file* file) {
    File* f = Of(file);
    int rc = f->gathered ? Flush(f) : FlushLog(f);
    if (f->log) f->log->log = nullptr;
    sqlite3_free(f->gathered);
    f->gathered = nullptr;
    const int closed = Real(f)->xClose(f->real);
    return rc != SQLITE_OK ? rc : closed;
}

// Every call but a log's writes: gathered frames first.
int Before(File* f) {
    return f->gathered ? Flush(f) : FlushLog(f);
}

int Read(sqlite3_file* file, void* out, int n, sqlite3_int64 at) {
    File* f = Of(file);
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xRead(f->real, out, n, at);
}

int Write(sqlite3_file* file, const void* data, int n, sqlite3_int64 at) {
    File* f = Of(file);
    if (!f->gathered) {
        if (const int rc = FlushLog(f); rc != SQLITE_OK) return rc;
        return Real(f)->xWrite(f->real, data, n, at);
    }
    if (f->failed != SQLITE_OK) return f->failed;
    if (f->size > 0 && (at != f->at + f->size || f->size + n > kRoom))
        if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    if (n > kRoom) {
        logWrites.fetch_add(1, std::memory_order_relaxed);
        return Real(f)->xWrite(f->real, data, n, at);
    }
    if (f->size == 0) f->at = at;
    Copy(f->gathered + f->size, data, n);
    f->size += n;
    // The commit's last page: the commit is whole, and written before the
    // library goes on to publish it.
    if (f->commitHeader) return Flush(f);
    const auto* bytes = static_cast<const unsigned char*>(data);
    f->commitHeader =
        n == kFrameHeader && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File* f = Of(file);
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xTruncate(f->real, size);
}

int Sync(sqlite3_file* file, int flags) {
    File* f = Of(file);
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xSync(f->real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    File* f = Of(file);
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xFileSize(f->real, size);
}

int Lock(sqlite3_file* file, int level) {
    File* f = Of(file);
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xLock(f->real, level);
}

int Unlock(sqlite3_file* file, int level) {
    File* f = Of(file);
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xUnlock(f->real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    File* f = Of(file);
    return Real(f)->xCheckReservedLock(f->real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    File* f = Of(file);
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xFileControl(f->real, op, arg);
}

int SectorSize(sqlite3_file* file) {
    File* f = Of(file);
    return Real(f)->xSectorSize(f->real);
}

int DeviceCharacteristics(sqlite3_file* file) {
    File* f = Of(file);
    return Real(f)->xDeviceCharacteristics(f->real);
}

int ShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    File* f = Of(file);
    if (Real(f)->iVersion < 2 || !Real(f)->xShmMap) return SQLITE_IOERR_SHMMAP;
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xShmMap(f->real, page, pageSize, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    File* f = Of(file);
    if (Real(f)->iVersion < 2 || !Real(f)->xShmLock) return SQLITE_IOERR_SHMLOCK;
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xShmLock(f->real, offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    File* f = Of(file);
    Before(f);
    if (Real(f)->iVersion >= 2 && Real(f)->xShmBarrier) Real(f)->xShmBarrier(f->real);
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    File* f = Of(file);
    if (Real(f)->iVersion < 2 || !Real(f)->xShmUnmap) return SQLITE_OK;
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xShmUnmap(f->real, deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 at, int n, void** out) {
    File* f = Of(file);
    *out = nullptr;
    if (Real(f)->iVersion < 3 || !Real(f)->xFetch) return SQLITE_OK;
    if (const int rc = Before(f); rc != SQLITE_OK) return rc;
    return Real(f)->xFetch(f->real, at, n, out);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 at, void* p) {
    File* f = Of(file);
    if (Real(f)->iVersion < 3 || !Real(f)->xUnfetch) return SQLITE_OK;
    return Real(f)->xUnfetch(f->real, at, p);
}

const sqlite3_io_methods kMethods = {
    3,         Close,        Read,          Write,           Truncate, Sync,
    FileSize,  Lock,         Unlock,        CheckReservedLock, FileControl,
    SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = new (static_cast<void*>(file)) File();
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    const int rc = lower->xOpen(lower, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The library closes only what this layer says is open.
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        return rc;
    }
    if ((flags & SQLITE_OPEN_WAL) && name) {
        f->gathered = static_cast<unsigned char*>(sqlite3_malloc(kRoom));
        sqlite3_file* db = sqlite3_database_file_object(name);
        // Without its database the log is written as the library writes it.
        if (!f->gathered || !db || db->pMethods != &kMethods) {
            sqlite3_free(f->gathered);
            f->gathered = nullptr;
        } else {
            f->log = Of(db);
            Of(db)->log = f;
        }
    }
    f->base.pMethods = &kMethods;
    return SQLITE_OK;
}

}  // namespace

std::uint64_t LogWrites() {
    return logWrites.load(std::memory_order_relaxed);
}

const char* Vfs() {
    static const char* const name = [] {
        lower = sqlite3_vfs_find(nullptr);
        if (!lower) return static_cast<const char*>(nullptr);
        layer = *lower;
        layer.pNext = nullptr;
        layer.zName = "pizzastore-log";
        layer.szOsFile = static_cast<int>(sizeof(File)) + lower->szOsFile;
        layer.xOpen = Open;
        return sqlite3_vfs_register(&layer, 0) == SQLITE_OK ? layer.zName : nullptr;
    }();
    return name;
}

}  // namespace engine::sqlite_log
