#include "engine/Sqlite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "support/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::ReadAll;

void WriteAll(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Joined(const LogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines()) all += line.text + "\n";
    return all;
}

class SqliteKvTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing_support::MakeTempDir("kvtest");
        ASSERT_FALSE(dir_.empty());
        file_ = dir_ / "store.sqlite";
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Log::SetEchoToStderr(true);
        fs::remove_all(dir_);
    }

    // A file holding a few rows, closed again.
    void MakeStore() {
        SqliteKv kv;
        ASSERT_TRUE(kv.Open(file_));
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(kv.Put("key" + std::to_string(i), "string", std::string(50, 'a' + i % 26)));
    }

    fs::path dir_, file_;
};

TEST_F(SqliteKvTest, RowsSurviveAReopenWithTheirTypes) {
    const std::string odd("a\0b", 3);
    {
        SqliteKv kv;
        ASSERT_TRUE(kv.Open(file_));
        EXPECT_TRUE(kv.Put("coins", "int", "250"));
        EXPECT_TRUE(kv.Put("name", "string", "Bếp"));
        EXPECT_TRUE(kv.Put(odd, "string", odd));
        EXPECT_TRUE(kv.Put("coins", "float", "250.5"));  // overwrite changes the type too
        EXPECT_TRUE(kv.Put("gone", "bool", "1"));
        EXPECT_TRUE(kv.Erase("gone"));
        EXPECT_TRUE(kv.Erase("never"));
    }
    LogCapture log;
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(kv.Get("coins"), (SqliteKv::Entry{"float", "250.5"}));
    EXPECT_EQ(kv.Get("name"), (SqliteKv::Entry{"string", "Bếp"}));
    EXPECT_EQ(kv.Get(odd), (SqliteKv::Entry{"string", odd}));
    EXPECT_FALSE(kv.Has("gone"));
    EXPECT_EQ(kv.Get("gone"), std::nullopt);
    EXPECT_EQ(kv.Keys(), (std::vector<std::string>{odd, "coins", "name"}));
}

TEST_F(SqliteKvTest, EmptyFileIsAFreshStore) {
    WriteAll(file_, "");
    LogCapture log;
    SqliteKv kv;
    EXPECT_TRUE(kv.Open(file_));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(kv.Keys().empty());
    EXPECT_TRUE(kv.Put("a", "int", "1"));
}

struct Damage {
    const char* name;
    // Spoils the file at the path; MakeStore has already filled it.
    void (*spoil)(const fs::path&);
};

void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

class SqliteKvDamage : public SqliteKvTest, public testing::WithParamInterface<Damage> {};

TEST_P(SqliteKvDamage, FileIsKeptAsideAndAFreshOneStarted) {
    MakeStore();
    GetParam().spoil(file_);
    const std::string bad = ReadAll(file_);

    LogCapture log;
    {
        SqliteKv kv;
        EXPECT_TRUE(kv.Open(file_));
        ASSERT_EQ(log.Lines().size(), 1u) << Joined(log);
        EXPECT_EQ(log.Count(LogLevel::Error, file_.string()), 1u);
        EXPECT_TRUE(kv.Keys().empty());
        EXPECT_TRUE(kv.Put("fresh", "int", "1"));
    }
    fs::path aside = file_;
    aside += ".damaged-1";
    EXPECT_EQ(ReadAll(aside), bad);

    SqliteKv kv;
    EXPECT_TRUE(kv.Open(file_));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(kv.Keys(), std::vector<std::string>{"fresh"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqliteKvDamage,
    testing::Values(
        Damage{"garbage", [](const fs::path& p) { WriteAll(p, "\x13not a database at all\x01"); }},
        Damage{"truncated",
               [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2 + 100); }},
        Damage{"pageOverwritten",
               [](const fs::path& p) {
                   std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                   f.seekp(4096 + 10);
                   f.write("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
               }},
        Damage{"foreignTable",
               [](const fs::path& p) {
                   fs::remove(p);
                   sqlite3* db = nullptr;
                   sqlite3_open(p.c_str(), &db);
                   sqlite3_exec(db, "CREATE TABLE kv(name TEXT, data BLOB)", nullptr, nullptr,
                                nullptr);
                   sqlite3_close(db);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteKvTest, EarlierDamagedCopiesAreNeverOverwritten) {
    fs::path first = file_, second = file_;
    first += ".damaged-1";
    second += ".damaged-2";
    WriteAll(first, "older damage");
    WriteAll(file_, "new damage");

    LogCapture log;
    SqliteKv kv;
    EXPECT_TRUE(kv.Open(file_));
    EXPECT_EQ(log.Count(LogLevel::Error, second.string()), 1u);
    EXPECT_EQ(ReadAll(first), "older damage");
    EXPECT_EQ(ReadAll(second), "new damage");
    EXPECT_TRUE(kv.Put("a", "int", "1"));
}

TEST_F(SqliteKvTest, UnopenableFileFallsBackToMemory) {
    const fs::path nowhere = dir_ / "missing" / "deeper" / "store.sqlite";
    LogCapture log;
    SqliteKv kv;
    EXPECT_FALSE(kv.Open(nowhere));
    EXPECT_EQ(log.Count(LogLevel::Error, nowhere.string()), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(kv.IsOpen());
    EXPECT_TRUE(kv.File().empty());
    EXPECT_TRUE(kv.Put("a", "int", "1"));
    EXPECT_EQ(kv.Get("a"), (SqliteKv::Entry{"int", "1"}));
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(SqliteKvTest, FailedWriteKeepsThePreviousValueInMemoryAndOnDisk) {
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    ASSERT_TRUE(kv.Put("coins", "int", "10"));
    ASSERT_TRUE(kv.Put("gems", "int", "3"));

    // Another writer holds the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    EXPECT_FALSE(kv.Put("coins", "int", "20"));
    EXPECT_FALSE(kv.LastWriteOk());
    EXPECT_FALSE(kv.Put("new", "int", "1"));
    EXPECT_FALSE(kv.Erase("gems"));
    EXPECT_EQ(log.Count(LogLevel::Error, file_.string()), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error, "'coins'"), 1u);
    EXPECT_EQ(kv.Get("coins"), (SqliteKv::Entry{"int", "10"}));
    EXPECT_FALSE(kv.Has("new"));
    EXPECT_TRUE(kv.Has("gems"));
    // Storing what is already stored needs no write, so it still succeeds.
    EXPECT_TRUE(kv.Put("coins", "int", "10"));
    EXPECT_TRUE(kv.LastWriteOk());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(kv.Put("coins", "int", "30"));

    SqliteKv reread;
    ASSERT_TRUE(reread.Open(file_));
    EXPECT_EQ(reread.Get("coins"), (SqliteKv::Entry{"int", "30"}));
    EXPECT_EQ(reread.Keys(), (std::vector<std::string>{"coins", "gems"}));
}

// A disk that stays full: one error, not one a frame, and saving comes back
// by itself once a commit goes through.
TEST_F(SqliteKvTest, FailingCommitsAreLoggedOnceAndSavingReturnsWithTheDisk) {
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    LogCapture log;
    SqliteKv::FailCommitsForTest(5);
    for (int frame = 0; frame < 5; ++frame) {
        SqliteKv::BeginFrame();
        if (frame == 0) {
            ASSERT_TRUE(kv.Put("coins", "int", "20"));
        }
        EXPECT_FALSE(SqliteKv::EndFrame());
        EXPECT_FALSE(SqliteKv::Saving());
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot be committed"), 1u);
    SqliteKv::BeginFrame();
    EXPECT_TRUE(SqliteKv::EndFrame());
    EXPECT_TRUE(SqliteKv::Saving());
    EXPECT_EQ(log.Count(LogLevel::Info, "stored again"), 1u);
    SqliteKv reread;
    ASSERT_TRUE(reread.Open(file_));
    EXPECT_EQ(reread.Get("coins"), (SqliteKv::Entry{"int", "20"}));
    SqliteKv::ResetForTest();
}

// A refused write leaves nothing waiting, so no commit would ever tell that
// the disk is back: the frame's end tries an empty commit instead.
TEST_F(SqliteKvTest, AfterARefusedWriteTheFramesEndFindsOutWhenWritesAreTakenAgain) {
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    LogCapture log;
    // Another writer holds the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int frame = 0; frame < 3; ++frame) {
        SqliteKv::BeginFrame();
        if (frame == 0) {
            EXPECT_FALSE(kv.Put("coins", "int", "20"));
        }
        SqliteKv::EndFrame();
        EXPECT_FALSE(SqliteKv::Saving());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Tried now and then, not every frame: a locked file makes each try wait.
    int frames = 0;
    while (!SqliteKv::Saving() && frames < 100) {
        SqliteKv::BeginFrame();
        SqliteKv::EndFrame();
        ++frames;
    }
    EXPECT_TRUE(SqliteKv::Saving());
    EXPECT_LE(frames, SqliteKv::kProbeEveryFrames);
    SqliteKv::ResetForTest();
}

TEST_F(SqliteKvTest, KillDuringWritesLeavesAReadableStore) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqliteKv kv;
        kv.Open(file_);
        for (int i = 1; i < 1000000; ++i) {
            kv.Put("counter", "int", std::to_string(i));
            kv.Put("filler" + std::to_string(i % 50), "string", std::string(300, 'x'));
            if (i == 20) (void)!write(ready[1], "r", 1);
        }
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    usleep(20000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    LogCapture log;
    SqliteKv kv;
    EXPECT_TRUE(kv.Open(file_));
    EXPECT_TRUE(log.Lines().empty());
    auto counter = kv.Get("counter");
    ASSERT_TRUE(counter.has_value());
    EXPECT_GE(std::stoi(counter->value), 20);
}

// ---- a frame's commit that fails ----

// The value of `key` in the file, read by another connection.
std::string OnDisk(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value = "<none>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

enum class Recovery { NextFrame, ChangeBetweenFrames, Close };

struct FailedCommitCase {
    const char* name;
    int commitsBefore;  // 0: the first store's commit fails; 1: the second's
    Recovery recovery;
};
void PrintTo(const FailedCommitCase& row, std::ostream* os) { *os << row.name; }

// Frames committed over two stores in one folder, with no faults left over.
class FramedStores : public SqliteKvTest {
  protected:
    void SetUp() override {
        SqliteKvTest::SetUp();
        SqliteKv::ResetForTest();
    }
    void TearDown() override {
        SqliteKv::ResetForTest();
        SqliteKvTest::TearDown();
    }
    fs::path CoinsFile() const { return dir_ / "coins.sqlite"; }
    fs::path PadFile() const { return dir_ / "pad.sqlite"; }
    // Opens both stores and commits a first frame: a balance of 1000, a pad at 100.
    void OpenWithAFirstFrame(SqliteKv& coins, SqliteKv& pad) {
        ASSERT_TRUE(coins.Open(CoinsFile()));
        ASSERT_TRUE(pad.Open(PadFile()));
        SqliteKv::BeginFrame();
        ASSERT_TRUE(coins.Put("balance", "float", "1000"));
        ASSERT_TRUE(pad.Put("price", "float", "100"));
        ASSERT_TRUE(SqliteKv::EndFrame());
    }
    // A payment of 30, the balance and the pad in one frame, whose commit
    // fails after `commitsBefore` of the stores' commits went through.
    void PayWithAFailedCommit(SqliteKv& coins, SqliteKv& pad, int commitsBefore) {
        SqliteKv::FailCommitsForTest(1, commitsBefore);
        SqliteKv::BeginFrame();
        ASSERT_TRUE(coins.Put("balance", "float", "970"));
        ASSERT_TRUE(pad.Put("price", "float", "70"));
        EXPECT_FALSE(SqliteKv::EndFrame());
    }
};

class FailedCommit : public FramedStores, public testing::WithParamInterface<FailedCommitCase> {};

// Memory keeps the failed frame and is ahead of the files, which hold whole
// earlier frames; the next commit writes it, and nothing is taken back.
TEST_P(FailedCommit, KeepsTheFrameInMemoryAndWritesItWithTheNextCommit) {
    const FailedCommitCase c = GetParam();
    const fs::path coinsFile = CoinsFile(), padFile = PadFile();
    {
        SqliteKv coins, pad;
        ASSERT_NO_FATAL_FAILURE(OpenWithAFirstFrame(coins, pad));
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(PayWithAFailedCommit(coins, pad, c.commitsBefore));
        EXPECT_FALSE(SqliteKv::Saving());
        EXPECT_GE(log.Count(LogLevel::Error, "written again with the next commit"), 1u);
        EXPECT_EQ(coins.Get("balance")->value, "970");
        EXPECT_EQ(pad.Get("price")->value, "70");
        if (c.commitsBefore == 0) {
            // Nothing of the frame reached either file.
            EXPECT_EQ(OnDisk(coinsFile, "balance"), "1000");
            EXPECT_EQ(OnDisk(padFile, "price"), "100");
        } else {
            // The first file holds the frame and a redo copy of the other's part.
            EXPECT_EQ(OnDisk(coinsFile, "balance"), "970");
            EXPECT_EQ(OnDisk(padFile, "price"), "100");
        }

        switch (c.recovery) {
            case Recovery::NextFrame:
                SqliteKv::BeginFrame();
                EXPECT_TRUE(SqliteKv::EndFrame());
                break;
            case Recovery::ChangeBetweenFrames:
                EXPECT_TRUE(coins.Put("other", "int", "1"));
                break;
            case Recovery::Close:
                break;
        }
        if (c.recovery != Recovery::Close) {
            EXPECT_TRUE(SqliteKv::Saving());
            EXPECT_EQ(OnDisk(coinsFile, "balance"), "970");
            EXPECT_EQ(OnDisk(padFile, "price"), "70");
            // Written once: a later good frame does not apply the payment again.
            SqliteKv::BeginFrame();
            EXPECT_TRUE(SqliteKv::EndFrame());
        }
        EXPECT_EQ(coins.Get("balance")->value, "970");
        EXPECT_EQ(pad.Get("price")->value, "70");
    }
    SqliteKv coins, pad;
    ASSERT_TRUE(coins.Open(coinsFile));
    ASSERT_TRUE(pad.Open(padFile));
    EXPECT_EQ(coins.Get("balance")->value, "970");
    EXPECT_EQ(pad.Get("price")->value, "70");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedCommit,
    testing::Values(FailedCommitCase{"FirstStoreThenNextFrame", 0, Recovery::NextFrame},
                    FailedCommitCase{"FirstStoreThenAChange", 0, Recovery::ChangeBetweenFrames},
                    FailedCommitCase{"FirstStoreThenClose", 0, Recovery::Close},
                    FailedCommitCase{"SecondStoreThenNextFrame", 1, Recovery::NextFrame},
                    FailedCommitCase{"SecondStoreThenAChange", 1, Recovery::ChangeBetweenFrames},
                    FailedCommitCase{"SecondStoreThenClose", 1, Recovery::Close}),
    [](const auto& info) { return std::string(info.param.name); });

// A store that missed a frame split across the stores, and wrote it again
// alone, must not have that frame replayed over its later changes at the
// next open: its own commits are numbered past the frame it missed.
TEST_F(FramedStores, AStoreThatCaughtUpKeepsItsLaterChangesAtTheNextOpen) {
    {
        SqliteKv coins, pad;
        ASSERT_NO_FATAL_FAILURE(OpenWithAFirstFrame(coins, pad));
        LogCapture quiet;
        ASSERT_NO_FATAL_FAILURE(PayWithAFailedCommit(coins, pad, 1));
        // The pad's part is written again alone, then the pad changes alone.
        SqliteKv::BeginFrame();
        ASSERT_TRUE(SqliteKv::EndFrame());
        for (const char* price : {"50", "40"}) {
            SqliteKv::BeginFrame();
            ASSERT_TRUE(pad.Put("price", "float", price));
            ASSERT_TRUE(SqliteKv::EndFrame());
        }
    }
    LogCapture log;
    SqliteKv coins, pad;
    ASSERT_TRUE(coins.Open(CoinsFile()));
    ASSERT_TRUE(pad.Open(PadFile()));
    EXPECT_EQ(coins.Get("balance")->value, "970");
    EXPECT_EQ(pad.Get("price")->value, "40");
    EXPECT_EQ(log.Count(LogLevel::Warning, "cut short"), 0u);
}

// A key first written in a frame whose commit failed is in memory but not in
// the file: writing it again must insert it, not update a row that is not there.
TEST_F(FramedStores, AKeyNewInAFailedFrameReachesTheFileWithTheNextCommit) {
    {
        SqliteKv kv;
        ASSERT_TRUE(kv.Open(file_));
        LogCapture quiet;
        SqliteKv::FailCommitsForTest(1);
        SqliteKv::BeginFrame();
        ASSERT_TRUE(kv.Put("pile", "float", "5"));
        EXPECT_FALSE(SqliteKv::EndFrame());
        SqliteKv::BeginFrame();
        ASSERT_TRUE(kv.Put("pile", "float", "10"));
        ASSERT_TRUE(SqliteKv::EndFrame());
        EXPECT_EQ(OnDisk(file_, "pile"), "10");
    }
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    EXPECT_EQ(kv.Get("pile"), (SqliteKv::Entry{"float", "10"}));
}

// ---- a long value rewritten at the same width ----

// Written over only where it differs: whatever the change, the file, the
// cache and the next open hold exactly the new text.
struct RewriteCase {
    const char* name;
    void (*edit)(std::string& value, int n);
    bool inFrame;
};
void PrintTo(const RewriteCase& row, std::ostream* os) { *os << row.name; }

class SameWidthRewrite : public FramedStores, public testing::WithParamInterface<RewriteCase> {
  protected:
    // A document-like text running over several pages.
    static std::string Long() {
        std::string v;
        for (int i = 0; v.size() < 9000; ++i) v += "{\"pile\":" + std::to_string(1000 + i) + ".0},";
        return v;
    }
};

TEST_P(SameWidthRewrite, FileCacheAndReopenHoldTheNewText) {
    const RewriteCase c = GetParam();
    std::string value = Long();
    {
        SqliteKv kv;
        ASSERT_TRUE(kv.Open(file_));
        ASSERT_TRUE(kv.Put("doc", "string", value));
        ASSERT_TRUE(kv.Put("other", "string", std::string(value.size(), 'o')));
        for (int n = 1; n <= 3; ++n) {
            const std::size_t width = value.size();
            c.edit(value, n);
            ASSERT_EQ(value.size(), width);
            if (c.inFrame) SqliteKv::BeginFrame();
            ASSERT_TRUE(kv.Put("doc", "string", value));
            if (c.inFrame) {
                ASSERT_TRUE(SqliteKv::EndFrame());
            }
            EXPECT_EQ(kv.Get("doc")->value, value) << "after edit " << n;
            EXPECT_EQ(OnDisk(file_, "doc"), value) << "after edit " << n;
        }
        EXPECT_EQ(OnDisk(file_, "other"), std::string(value.size(), 'o'));
    }
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    EXPECT_EQ(kv.Get("doc"), (SqliteKv::Entry{"string", value}));
}

void SetAt(std::string& v, std::size_t at, int n) { v[at] = static_cast<char>('a' + n); }

INSTANTIATE_TEST_SUITE_P(
    Edits, SameWidthRewrite,
    testing::Values(
        RewriteCase{"FirstByte", [](std::string& v, int n) { SetAt(v, 0, n); }, true},
        RewriteCase{"LastByte", [](std::string& v, int n) { SetAt(v, v.size() - 1, n); }, true},
        RewriteCase{"AcrossAPageBorder",
                    [](std::string& v, int n) {
                        for (std::size_t at = 4080; at < 4110; ++at) SetAt(v, at, n);
                    },
                    true},
        RewriteCase{"NearAndFar",
                    [](std::string& v, int n) {
                        SetAt(v, 60, n);
                        SetAt(v, 5000, n);
                        SetAt(v, 8999, n);
                    },
                    true},
        RewriteCase{"MoreChangesThanAreEverPatched",
                    [](std::string& v, int n) {
                        for (std::size_t at = 0; at < v.size(); at += 200) SetAt(v, at, n);
                    },
                    true},
        RewriteCase{"EveryByte", [](std::string& v, int n) { v.assign(v.size(), 'a' + n); }, true},
        RewriteCase{"BetweenFrames",
                    [](std::string& v, int n) {
                        SetAt(v, 100, n);
                        SetAt(v, 7000, n);
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// A store whose frame failed to commit holds in memory what its file does
// not: the next same-width rewrite must reach the file whole, not only where
// it differs from memory.
TEST_F(FramedStores, ASameWidthRewriteAfterAFailedCommitReachesTheFileWhole) {
    std::string value(9000, 'a');
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    ASSERT_TRUE(kv.Put("doc", "string", value));
    LogCapture quiet;
    SqliteKv::FailCommitsForTest(1);
    SqliteKv::BeginFrame();
    value[10] = 'b';
    ASSERT_TRUE(kv.Put("doc", "string", value));
    EXPECT_FALSE(SqliteKv::EndFrame());
    SqliteKv::BeginFrame();
    value[8000] = 'c';
    ASSERT_TRUE(kv.Put("doc", "string", value));
    ASSERT_TRUE(SqliteKv::EndFrame());
    EXPECT_EQ(OnDisk(file_, "doc"), value);
}

// A type that changes over the same text is written.
TEST_F(SqliteKvTest, ANewTypeOverTheSameTextIsWritten) {
    const std::string value(9000, '7');
    {
        SqliteKv kv;
        ASSERT_TRUE(kv.Open(file_));
        ASSERT_TRUE(kv.Put("n", "string", value));
        ASSERT_TRUE(kv.Put("n", "int", value));
    }
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    EXPECT_EQ(kv.Get("n"), (SqliteKv::Entry{"int", value}));
}

// What a frame writes before its commit joins that commit.
TEST_F(SqliteKvTest, APreCommitStepWritesIntoTheFramesCommit) {
    SqliteKv::ResetForTest();
    SqliteKv kv;
    ASSERT_TRUE(kv.Open(file_));
    struct Writer {
        SqliteKv* kv;
        int runs = 0;
    } writer{&kv};
    SqliteKv::AddPreCommit(
        [](void* self) {
            auto* w = static_cast<Writer*>(self);
            ++w->runs;
            EXPECT_TRUE(SqliteKv::InFrame());
            w->kv->Put("document", "string", "v" + std::to_string(w->runs));
        },
        &writer);
    const auto before = SqliteKv::GetStats().commits;
    SqliteKv::BeginFrame();
    ASSERT_TRUE(kv.Put("balance", "float", "5"));
    EXPECT_TRUE(SqliteKv::EndFrame());
    SqliteKv::RemovePreCommit(&writer);
    SqliteKv::BeginFrame();
    EXPECT_TRUE(SqliteKv::EndFrame());
    EXPECT_EQ(writer.runs, 1);
    EXPECT_EQ(SqliteKv::GetStats().commits, before + 1);
    EXPECT_EQ(OnDisk(file_, "document"), "v1");
    EXPECT_EQ(OnDisk(file_, "balance"), "5");
}

}  // namespace
}  // namespace engine
