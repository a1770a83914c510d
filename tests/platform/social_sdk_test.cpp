// The social SDK stand-in: init on the main loop, the hide callback, and the
// record of what it was asked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SdkTestSupport.h"
#include "platform/SocialSdk.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using sdk_test::ReadLines;
using sdk_test::SdkTest;

class SocialSdkTest : public SdkTest {
  protected:
    // Each test gets its own service from the fixture's world, so both the recorded calls and the
    // init state start fresh.
    SocialSdk& sdk() { return world().Service<SocialSdk>(); }
};

TEST_F(SocialSdkTest, InitAnswersAtTheNextPumpAndEveryCallIsRecorded) {
    bool done = false;
    std::vector<bool> shown;
    sdk().Init([&] { done = true; }, [&](bool s) { shown.push_back(s); });
    sdk().Init(nullptr, nullptr);  // a second one while the first runs
    EXPECT_FALSE(done);
    EXPECT_FALSE(sdk().IsInitialized());
    Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(sdk().IsInitialized());
    sdk().ActivateApp();
    sdk().CoverGame(true);
    sdk().CoverGame(false);
    Step();
    // The callback reports whether the game is shown, the reverse of CoverGame's argument:
    // covering gives false, uncovering gives true.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    const auto lines = ReadLines(sdk().CallFile());
    // Six records: the init, the ignored second init, the init_complete callback, activate_app and
    // one for each CoverGame. seq runs one ahead of the index, so index 5 carries 6.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["call"], "init");
    EXPECT_EQ(lines[1]["ignored"], true);
    EXPECT_EQ(lines[2]["callback"], "init_complete");
    EXPECT_EQ(lines[2]["initialized"], true);
    EXPECT_EQ(lines[3]["call"], "activate_app");
    EXPECT_EQ(lines[4]["isGameShown"], false);
    EXPECT_EQ(lines[5]["seq"], 6);
    EXPECT_EQ(sdk().Calls().size(), 6u);
}

TEST_F(SocialSdkTest, AFailedInitLeavesItUninitialised) {
    sdk().SetInitSucceeds(false);
    bool done = false;
    sdk().Init([&] { done = true; }, nullptr);
    Step();
    EXPECT_TRUE(done);
    EXPECT_FALSE(sdk().IsInitialized());
}

TEST_F(SocialSdkTest, AFolderAtThePathIsRefusedWithOneError) {
    // A directory standing where the record file belongs makes writing impossible. Both calls must
    // still count in memory, and the error must appear once, not once per call.
    sdk_test::fs::create_directories(dataDir_ / "social.jsonl");
    LogCapture log;
    sdk().ActivateApp();
    sdk().ActivateApp();
    EXPECT_EQ(sdk().activations(), 2);
    EXPECT_EQ(sdk().Calls().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a regular file"), 1u);
}

}  // namespace
}  // namespace platform
