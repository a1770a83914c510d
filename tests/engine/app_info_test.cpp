/*
 * Checks how app.json is loaded into the shared object behind Application(). Each test starts from
 * a default AppInfo, optionally points Resources at a temporary folder through UseApp, calls
 * LoadAppInfo and compares the outcome with literals or a fresh AppInfo{}. A LogCapture member
 * sees what loading logs, so a test can demand silence or a single entry. Application(), the
 * content folder and the stderr echo outlive the fixture, so TearDown sets them again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AppInfoTest : public testing::Test {
  protected:
    void SetUp() override {
        Application() = AppInfo{};
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Application() = AppInfo{};
        // Comes before the removal below, so Resources does not point at a folder that is already
        // deleted.
        Resources::SetContentDir({});
        Log::SetEchoToStderr(true);
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // A content folder whose app.json holds `text`.
    void UseApp(std::string_view text) {
        dir_ = testing_support::MakeTempDir("apptest");
        ASSERT_FALSE(dir_.empty());
        // The temporary stream dies at the end of this statement, which flushes and closes the
        // file before anything reads it.
        std::ofstream(dir_ / "app.json") << text;
        Resources::SetContentDir(dir_);
    }

    fs::path dir_;
    LogCapture log;
};

TEST_F(AppInfoTest, ShippedAssetHoldsTheDefaults) {
    // A load that wrote nothing would leave "changed" and fail the comparison below.
    Application().version = "changed";
    ASSERT_TRUE(LoadAppInfo());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ToJson(Application()), ToJson(AppInfo{}));
    // The literal pins key order and default values, which comparing two ToJson results cannot do.
    EXPECT_EQ(ToJson(AppInfo{}),
              R"({"version":"1.0.0","versionCode":1,"platform":"linux","isEditor":false,)"
              R"("isDevelopmentBuild":false,"reachability":"ViaLocalArea"})");
}

TEST_F(AppInfoTest, MissingKeysKeepDefaults) {
    UseApp(R"({"version":"2.3.1","isDevelopmentBuild":true,"reachability":"NotReachable"})");
    ASSERT_TRUE(LoadAppInfo());
    const AppInfo& app = Application();
    EXPECT_EQ(app.version, "2.3.1");
    EXPECT_TRUE(app.isDevelopmentBuild);
    EXPECT_EQ(app.reachability, AppInfo::Reachability::NotReachable);
    EXPECT_EQ(app.versionCode, 1);
    EXPECT_EQ(app.platform, "linux");
    EXPECT_FALSE(app.isEditor);
}

TEST_F(AppInfoTest, EveryReachabilityNameReadsBack) {
    for (auto r : {AppInfo::Reachability::NotReachable, AppInfo::Reachability::ViaCarrier,
                   AppInfo::Reachability::ViaLocalArea}) {
        AppInfo info;
        info.reachability = r;
        AppInfo back;
        // Starts from a value other than r, so a field that FromJson ignored would show:
        // ViaCarrier starts as NotReachable, the other two as ViaCarrier.
        back.reachability = r == AppInfo::Reachability::ViaCarrier
                                ? AppInfo::Reachability::NotReachable
                                : AppInfo::Reachability::ViaCarrier;
        ASSERT_TRUE(FromJson(ToJson(info), back, "app"));
        EXPECT_EQ(back.reachability, r);
    }
}

struct BadCase {
    const char* name;
    const char* text;
    const char* mentions;
    bool loads;
    const char* version;
};

// GoogleTest finds PrintTo by argument lookup and shows the row's name instead of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class AppInfoBad : public AppInfoTest, public testing::WithParamInterface<BadCase> {};

// A bad member keeps its default and the rest is read; only text that is not
// a JSON object changes nothing.
TEST_P(AppInfoBad, LogsOnceAndKeepsTheDefault) {
    // Tells a reset from an untouched object: text that parses ends at "9" or the default "1.0.0",
    // while malformed text leaves "kept".
    Application().version = "kept";
    UseApp(GetParam().text);
    EXPECT_EQ(LoadAppInfo(), GetParam().loads);
    EXPECT_EQ(Application().version, GetParam().version);
    EXPECT_EQ(Application().reachability, AppInfo{}.reachability);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(GetParam().mentions)) << log.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppInfoBad,
    testing::Values(BadCase{"unknownReachability", R"({"version":"9","reachability":"Wifi"})",
                            "Wifi", true, "9"},
                    BadCase{"reachabilityAsNumber", R"({"reachability":2})", "reachability", true,
                            "1.0.0"},
                    BadCase{"wrongType", R"({"versionCode":"one"})", "versionCode", true, "1.0.0"},
                    BadCase{"malformed", R"({"version":)", "app.json", false, "kept"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppInfoTest, MissingAssetLogsAndChangesNothing) {
    UseApp("{}");
    fs::remove(dir_ / "app.json");
    // 12 differs from the default 1, so a failed load that reset the object would be noticed.
    Application().versionCode = 12;
    EXPECT_FALSE(LoadAppInfo());
    EXPECT_EQ(Application().versionCode, 12);
    EXPECT_EQ(log.Count(LogLevel::Error, "app.json"), 1u);
}

}  // namespace
}  // namespace engine
