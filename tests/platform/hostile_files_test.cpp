// Files that are not what they should be (a FIFO, a directory, a document
// nested without end) are refused with one message and never block.
#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "SdkTestSupport.h"
#include "platform/Analytics.h"
#include "platform/JsonLinesFile.h"
#include "platform/RemoteConfig.h"
#include "platform/SdkMainLoop.h"
#include "platform/SdkSettings.h"

namespace platform {
namespace {

using engine::LogLevel;
using sdk_test::SdkTest;
using sdk_test::WriteAll;
namespace fs = sdk_test::fs;

// Two kinds of path that exist but are not regular files. Opening a FIFO for reading normally
// waits for a writer, while a directory opens or fails at once.
enum class Blocker { Fifo, Directory };

// The parent folder is made first because mkfifo does not create it. A failed ASSERT returns from
// this helper only; the calling test goes on.
void Place(const fs::path& p, Blocker b) {
    fs::create_directories(p.parent_path());
    if (b == Blocker::Fifo)
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
    else
        fs::create_directory(p);
}

// A fetch with cache age 0; its status once it answered.
std::optional<FetchStatus> Fetch(engine::World& world) {
    auto& config = world.Service<RemoteConfig>();
    std::optional<FetchStatus> status;
    config.FetchAsync(0, [&](FetchStatus s) { status = s; });
    // Gives up after 200 steps of 0.02, or 4 seconds of world time. An empty result therefore
    // means the fetch never answered, which differs from FetchStatus::Failure.
    for (int i = 0; i < 200 && !status; ++i) world.Step(0.02f);
    return status;
}

struct BlockerCase {
    const char* name;
    Blocker blocker;
};
void PrintTo(const BlockerCase& row, std::ostream* os) { *os << row.name; }

class HostileFile : public SdkTest, public testing::WithParamInterface<BlockerCase> {};

TEST_P(HostileFile, RemoteConfigFailsTheFetchAtOnce) {
    Place(dataDir_ / "remote_config.json", GetParam().blocker);
    engine::LogCapture log;
    EXPECT_EQ(Fetch(world()), FetchStatus::Failure);
    EXPECT_EQ(log.Count(LogLevel::Warning, "remote_config.json"), 1u);
    // Rules out a failure that comes from waiting too long: the file must be refused, not timed
    // out on.
    EXPECT_EQ(log.Count(LogLevel::Warning, "has not answered"), 0u);
}

TEST_P(HostileFile, EventLinesAreRefusedWithOneErrorAndKeptInMemory) {
    for (const char* name : {"analytics.jsonl", "attribution.jsonl"}) {
        Place(dataDir_ / name, GetParam().blocker);
        // A fresh capture per file name, so that each file has to log its own single error for two
        // failed appends.
        engine::LogCapture log;
        JsonLinesFile file(name);
        EXPECT_FALSE(file.Append(nlohmann::ordered_json{{"a", 1}}));
        EXPECT_FALSE(file.Append(nlohmann::ordered_json{{"a", 2}}));
        EXPECT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_EQ(log.Count(LogLevel::Error, name), 1u);
    }
    engine::LogCapture log;
    world().Service<Analytics>().LogEvent("level_swap", {{"level", 2}});
    // The refused file costs the record on disk, not the event itself.
    EXPECT_EQ(world().Service<Analytics>().Events().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "analytics.jsonl"), 1u);
}

TEST_P(HostileFile, SdkSettingsFileIsIgnoredWithOneError) {
    const fs::path file = dataDir_ / "sdk_settings.json";
    Place(file, GetParam().blocker);
    engine::LogCapture log;
    SdkSettings base;
    // A recognisable value in the base settings shows that refusing the file hands them back
    // unchanged.
    base.adSdkKey = Secret("kept");
    const SdkSettings read = ApplySdkSettingsFile(base, file);
    EXPECT_EQ(read.adSdkKey.Reveal(), "kept");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "sdk_settings.json"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFile,
                         testing::Values(BlockerCase{"Fifo", Blocker::Fifo},
                                         BlockerCase{"Directory", Blocker::Directory}),
                         [](const auto& info) { return std::string(info.param.name); });

// The brackets balance, so this is well-formed JSON and depth is the only ground for refusing it.
// An ordinary key follows the nested value.
const std::string kDeep = "{\"aoa_time\":" + std::string(100000, '[') + std::string(100000, ']') +
                          ",\"inter_rate_time\":3}";

TEST_F(SdkTest, DeeplyNestedRemoteConfigFailsTheFetchWithOneWarning) {
    fs::create_directories(dataDir_);
    WriteAll(dataDir_ / "remote_config.json", kDeep);
    engine::LogCapture log;
    EXPECT_EQ(Fetch(world()), FetchStatus::Failure);
    // ASSERT guards the access to Lines()[0] in the failure message below, which needs at least
    // one line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("nested deeper")) << log.Lines()[0].text;
}

TEST_F(SdkTest, DeeplyNestedSdkSettingsAreIgnoredWithOneWarning) {
    fs::create_directories(dataDir_);
    const fs::path file = dataDir_ / "sdk_settings.json";
    WriteAll(file, kDeep);
    engine::LogCapture log;
    ApplySdkSettingsFile(SdkSettings{}, file);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SdkTest, AWorkerThatThrowsHandsOverItsFailure) {
    auto& loop = world().Service<SdkMainLoop>();
    bool failed = false;
    // The place in the queue is reserved before the worker starts, and a worker that throws must
    // still fill it, or PendingCount would not return to zero.
    auto handoff = loop.Reserve();
    loop.RunWorker([] { throw std::runtime_error("worker broke"); }, handoff,
                   [&] { failed = true; });
    // Waiting first makes sure that the Step below finds the worker finished.
    EXPECT_TRUE(loop.WaitForWorkers(std::chrono::milliseconds(5000)));
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(failed);
    EXPECT_EQ(loop.PendingCount(), 0u);
    // The failure travels through the callback alone, with no warning logged on the way.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace platform
