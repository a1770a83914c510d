/*
 * Checks the JSON snapshot of a headless run section by section, along with the typed settings,
 * the click command and the temporary folder helper. Some tests call a section function such as
 * ReadSettings or PanelsSection directly; others build a Runner on the fixture's world and read
 * its Snapshot. Sounds, vibrations and log lines are collected outside the Runner, so creating one
 * marks where its run begins, and earlier entries must stay out. Expected values are often exact,
 * which relies on rounding and short number output.
 */
#include "headless/Snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestGame.h"
#include "engine/Audio.h"
#include "headless/FreshDir.h"
#include "headless/Settings.h"
#include "platform/KeyValueStore.h"
#include "platform/PanelStack.h"
#include "platform/Vibration.h"

// Panels of the game live in the global namespace; so do these.
class HeadlessShopPanel : public platform::PanelBase<HeadlessShopPanel> {};
// A type of its own, so that two panels can be open at once. The snapshot lists panels by class
// name, so renaming one also changes the strings expected below.
class HeadlessPausePanel : public platform::PanelBase<HeadlessPausePanel> {};

namespace headless_test {
namespace {

using headless::Runner;
using testing::HasSubstr;

// Each test gets a new world. The Runners are local to the test bodies and so are gone before the
// world they refer to.
class SnapshotTest : public HeadlessTest {
  protected:
    engine::World world;
};

TEST_F(SnapshotTest, SectionsComeInTheirFixedOrder) {
    Runner run(world, {});
    Json s = run.Snapshot();
    std::vector<std::string> keys;
    // Collected in the order of iteration and compared as a list, so a section that moved fails
    // just as one that is missing does.
    for (auto& [k, v] : s.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "frame", "settings", "save", "storage",
                                              "player", "store", "customers", "staff", "thieves",
                                              "tutorials", "delivery", "panels", "ui", "analytics",
                                              "sdk", "sounds", "vibrations", "log"}));
    // With no hooks and no player the section is still there, holding null, so readers can rely on
    // the key.
    EXPECT_TRUE(s["player"].is_null());
    EXPECT_TRUE(s["analytics"].is_null());
}

TEST_F(SnapshotTest, SettingsListEveryKeyInOrderWithItsTypeAndDefault) {
    // WriteSetting returns an error message or nothing, so false means that the value was taken.
    ASSERT_FALSE(headless::WriteSetting("player_coins", "12.25"));
    Json settings = headless::ReadSettings();
    const auto& keys = Storage::Keys();
    ASSERT_EQ(settings.size(), keys.size());
    std::size_t i = 0;
    // Walks the section and the key table side by side; the size check above keeps i within the
    // table.
    for (auto& [k, v] : settings.items()) {
        EXPECT_EQ(k, keys[i].key);
        switch (keys[i].type) {
            case Storage::KeyType::Bool:
                EXPECT_TRUE(v.is_boolean()) << k;
                break;
            case Storage::KeyType::Int:
                EXPECT_TRUE(v.is_number_integer()) << k;
                break;
            case Storage::KeyType::Float:
                EXPECT_TRUE(v.is_number_float()) << k;
                break;
        }
        ++i;
    }
    // 12.25 has an exact binary form, so it survives storage as a float and can be compared with
    // ==.
    EXPECT_EQ(settings["player_coins"], 12.25);
    EXPECT_EQ(settings["tutorial"], Storage::TutorialDefault);
    EXPECT_EQ(settings["speed_player"], Storage::PlayerSpeedDefault);
}

TEST_F(SnapshotTest, FloatSettingsPrintShort) {
    // 0.1 has no exact binary form. Widened from float to double it would print as
    // 0.10000000149011612. The comma in the expected text makes sure that nothing follows the 1.
    ASSERT_FALSE(headless::WriteSetting("player_coins", "0.1"));
    EXPECT_THAT(headless::SnapshotText(headless::ReadSettings()),
                HasSubstr("\"player_coins\": 0.1,"));
}

struct SettingCase {
    const char* key;
    const char* value;
    const char* error;  // empty when it is taken
};

TEST_F(SnapshotTest, SettingsAreWrittenByTheirType) {
    // The cases share one store and run in order, so the checks after the loop see the last
    // accepted value for each key: "1" for tutorial, -3 for speed_player and 1e3 for player_coins.
    // The refused values in between must leave no trace.
    const SettingCase cases[] = {
        {"tutorial", "false", ""},
        {"tutorial", "1", ""},
        {"tutorial", "yes", "tutorial is a flag: \"yes\" is not true or false"},
        {"speed_player", "-3", ""},
        {"speed_player", "2.5", "speed_player is a whole number: \"2.5\" is not a whole number"},
        {"speed_player", "99999999999", "is not a whole number"},
        {"player_coins", "1e3", ""},
        {"player_coins", "12x", "player_coins is a number: \"12x\" is not a number"},
        {"player_coins", "inf", "is not a number"},
        {"gems", "1", "no stored setting \"gems\""},
    };
    for (const auto& c : cases) {
        auto error = headless::WriteSetting(c.key, c.value);
        if (*c.error == '\0') {
            // The message after << is evaluated on failure, which is when error holds a string, so
            // *error does not read an empty optional.
            EXPECT_FALSE(error) << c.key << " " << c.value << ": " << *error;
        } else {
            ASSERT_TRUE(error) << c.key << " " << c.value;
            EXPECT_THAT(*error, HasSubstr(c.error));
            // Checking alone must give the very same message as writing.
            EXPECT_EQ(headless::CheckSetting(c.key, c.value), error);
        }
    }
    EXPECT_TRUE(Storage::Tutorial());
    // Stored as written; a level reads within its upgrade table.
    EXPECT_EQ(platform::KeyValueStore::LoadInt(Storage::PLAYER_SPEED_LEVEL, 0), -3);
    EXPECT_EQ(Storage::PlayerSpeed(), 1);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 1000.f);
}

// Covers the three states in turn: nothing stored gives null, valid JSON is embedded as a
// document, and text that does not parse is kept as a plain string instead of failing the
// snapshot.
TEST_F(SnapshotTest, TheSaveIsItsJsonDocumentOrElseItsText) {
    EXPECT_TRUE(headless::SaveSection().is_null());
    engine::Prefs::SetString("GameSave", R"({"coins": 5, "stores": [1, 2]})");
    EXPECT_EQ(headless::SaveSection(), Json::parse(R"({"coins": 5, "stores": [1, 2]})"));
    engine::Prefs::SetString("GameSave", "{not json");
    EXPECT_EQ(headless::SaveSection(), "{not json");
}

TEST_F(SnapshotTest, PanelsAreTheOpenStackBottomFirst) {
    EXPECT_EQ(headless::PanelsSection(world), Json::array());
    HeadlessShopPanel::Show();
    HeadlessPausePanel::Show();
    EXPECT_EQ(headless::PanelsSection(world),
              Json::array({"HeadlessShopPanel", "HeadlessPausePanel"}));
    HeadlessPausePanel::Close();
    EXPECT_EQ(headless::PanelsSection(world), Json::array({"HeadlessShopPanel"}));
}

TEST_F(SnapshotTest, ClickPrefersTheButtonOnTheVisiblePanel) {
    int outside = 0, onPanel = 0;
    // Created first and with the same name, so a search that simply took the first match would
    // press this one.
    auto* loose = world.CreateGameObject("Close")->AddComponent<engine::Button>();
    loose->onClick.AddListener([&] { ++outside; });
    HeadlessShopPanel* shop = HeadlessShopPanel::Show();
    // Being a child of the panel's transform is what puts this button on the panel.
    auto* mine =
        world.CreateGameObject("Close", &shop->transform())->AddComponent<engine::Button>();
    mine->onClick.AddListener([&] { ++onPanel; });
    Runner run(world, {});
    ASSERT_TRUE(run.Run(Parse("click Close\n")).ok());
    EXPECT_EQ(onPanel, 1);
    EXPECT_EQ(outside, 0);
    // With the panel hidden, the same command must fall back to the loose button. Its count of 1
    // also shows that the first click did not reach it.
    HeadlessShopPanel::Hide();
    ASSERT_TRUE(run.Run(Parse("click Close\n")).ok());
    EXPECT_EQ(outside, 1);
}

TEST_F(SnapshotTest, ClickAlsoFlipsToggles) {
    auto* toggle = world.CreateGameObject("Music")->AddComponent<engine::Toggle>();
    Runner run(world, {});
    ASSERT_TRUE(run.Run(Parse("click Music\n")).ok());
    // A single click ends in off, so a new toggle starts out on.
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(SnapshotTest, SoundsAndVibrationsAreThoseOfThisRun) {
    // Both entries are recorded before the Runner exists and must not show up in its snapshot.
    engine::AudioLog::Record({"old", "src", 1.f, 1.f, true, false, false, 0.0});
    platform::Vibration::Vibrate(10);
    Runner run(world, {});
    EXPECT_EQ(run.Snapshot()["sounds"], Json::array());
    EXPECT_EQ(run.Snapshot()["vibrations"], Json::array());

    auto* src = world.CreateGameObject("Speaker")->AddComponent<engine::AudioSource>();
    src->volume(0.3f);
    run.StepFrames(3);
    // The logged volume is the source's times the shot's, 0.3 * 0.5 = 0.15, and three frames of
    // 0.02 s give the time 0.06.
    src->PlayOneShot(engine::AudioClip::Make("coin", 0.5f), 0.5f);
    platform::Vibration::Vibrate(40);
    Json s = run.Snapshot();
    EXPECT_EQ(s["sounds"], Json::parse(R"([{"clip": "coin", "source": "Speaker", "volume": 0.15,
        "pitch": 1.0, "oneShot": true, "loop": false, "muted": false, "time": 0.06}])"));
    EXPECT_EQ(s["vibrations"], Json::parse(R"([{"milliseconds": 40, "time": 0.06}])"));
}

TEST_F(SnapshotTest, TheLogHoldsTheRunsLastLinesWithTheDataFolderHidden) {
    engine::Log::Info("before the run");
    headless::RunOptions o;
    // The path differs from run to run, so the log shows $DATA_DIR in its place. The warning holds
    // it twice, once followed by a file name and once alone, and both must be replaced.
    o.dataDir = "/tmp/pizzastore-AbC123";
    Runner run(world, {}, o);
    engine::Log::Warning(
        "cannot open /tmp/pizzastore-AbC123/save.sqlite (or /tmp/pizzastore-AbC123)");
    // The byte 0xff cannot occur in valid UTF-8. The space after it also ends the hex escape,
    // which would otherwise take in the b of "byte".
    engine::Log::Error("bad \xff byte");
    Json log = run.Snapshot()["log"];
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], Json::parse(R"j({"level": "warning",
        "text": "cannot open $DATA_DIR/save.sqlite (or $DATA_DIR)"})j"));
    EXPECT_EQ(log[1]["level"], "error");
    // Invalid UTF-8 is replaced when written, never a failure.
    EXPECT_THAT(headless::SnapshotText(run.Snapshot()), HasSubstr("bad \xef\xbf\xbd byte"));

    for (int i = 0; i < 250; ++i) engine::Log::Info("line " + std::to_string(i));
    log = run.Snapshot()["log"];
    ASSERT_EQ(log.size(), 200u);
    EXPECT_EQ(log.front()["text"], "line 50");
    EXPECT_EQ(log.back()["text"], "line 249");
}

TEST_F(SnapshotTest, SecondsAreRoundedToTheMicrosecond) {
    // Compared with == on purpose: the result must be the same double as the literal 0.06, so that
    // it prints short. The last case, 0.4 microseconds, rounds down to zero.
    EXPECT_EQ(headless::RoundedSeconds(0.059999998658895493), 0.06);
    EXPECT_EQ(headless::RoundedSeconds(1799.9999999), 1800.0);
    EXPECT_EQ(headless::RoundedSeconds(0.0000004), 0.0);
}

TEST(FreshDirTest, IsMadeEmptyAndRemovedUnlessKept) {
    std::string error;
    std::filesystem::path gone, kept;
    {
        // Both folders use the same prefix and must still get different paths.
        auto a = headless::FreshDir::Make("headless-fresh-", &error);
        auto b = headless::FreshDir::Make("headless-fresh-", &error);
        ASSERT_TRUE(a && b) << error;
        EXPECT_NE(a->path(), b->path());
        EXPECT_TRUE(std::filesystem::is_empty(a->path()));
        // Content inside the folder shows that removal works on one that is not empty.
        std::filesystem::create_directories(a->path() / "inner");
        gone = a->path();
        kept = b->path();
        // After Keep the destructor leaves the folder alone, so the test has to delete this one
        // itself at the end.
        b->Keep();
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_TRUE(std::filesystem::exists(kept));
    std::filesystem::remove_all(kept);
}

}  // namespace
}  // namespace headless_test
