/*
 * Exercises colour conversion, event dispatch, and the saving, loading and JSON handling of text
 * and records. Event handlers and the data folder are process-wide state, so the two fixtures set
 * them up before each test and reset them after it. Bad input shows up as a log line plus a
 * fallback result, so many tests open a LogCapture just before the call and then count or match
 * its lines. The file tests write into a temporary folder through Saver and read back the raw
 * bytes or go through Loader.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "framework/ColorHelper.h"
#include "framework/EventManager.h"
#include "framework/Loader.h"
#include "framework/Saver.h"
#include "framework/Serializer.h"

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;

namespace {

TEST(ColorHelperTest, HexWithAlphaAndWithout) {
    // Eight digits carry alpha last: 0x80 is 128, so alpha is 128/255, about 0.5. Six digits mean
    // alpha 1, and the prefix may be "#", "0x" or absent.
    Color red = ColorHelper::HexToColor("#FF000080");
    EXPECT_EQ(red, Color(1.f, 0.f, 0.f, 128.f / 255.f));
    EXPECT_EQ(ColorHelper::HexToColor("00FF00"), Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(ColorHelper::HexToColor("0x0000FF"), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(ColorHelper::DarkOrange, Color(1.f, 140.f / 255.f, 0.f, 1.f));
}

TEST(ColorHelperTest, BadHexIsLoggedAndGivesBlack) {
    LogCapture log;
    // "#12" has too few digits, while "#GG0000" has the right length but no valid hex digits in
    // red. Each adds one warning, hence the count of 2.
    EXPECT_EQ(ColorHelper::HexToColor("#12"), Color::Black());
    EXPECT_EQ(ColorHelper::HexToColor("#GG0000"), Color::Black());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(ColorHelperTest, IntPackingPutsRedInTheHighestByte) {
    EXPECT_EQ(ColorHelper::ColorToInt(Color(1.f, 0.f, 0.f, 1.f)), 0xFF0000FFu);
    EXPECT_EQ(ColorHelper::ColorToInt(Color(2.f, -1.f, 0.f, 1.f)), 0xFF0000FFu);  // clamped
    // Unpacks to red 0x33, green 0x66, blue 0x99 and alpha 0xCC. Packing again must give the same
    // word, so the float step may not lose a unit to rounding.
    Color back = ColorHelper::IntToColor(0x336699CCu);
    EXPECT_EQ(ColorHelper::ColorToInt(back), 0x336699CCu);
    EXPECT_FLOAT_EQ(back.g, 0x66 / 255.f);
}

class EventManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        EventManager::Clear();
    }
    // Handlers capture locals of the test body by reference. Clearing here keeps a later send from
    // calling into variables that are gone.
    void TearDown() override { EventManager::Clear(); }
};

struct CoinsChanged {
    int coins;
};

TEST_F(EventManagerTest, SimpleEventsReachTheirHandlersUntilDisconnected) {
    int a = 0, b = 0;
    auto ida = EventManager::Connect(Events{3}, [&] { ++a; });
    EventManager::Connect(Events{3}, [&] { ++b; });
    EventManager::SendSimpleEvent(Events{3});
    // Only the handler with this id goes. The second send then reaches b alone, and event 4 has no
    // handler, so a ends at 1 and b at 2.
    EventManager::Disconnect(Events{3}, ida);
    EventManager::SendSimpleEvent(Events{3});
    EventManager::SendSimpleEvent(Events{4});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(EventManagerTest, TheWarningsNameTheEventOrType) {
    LogCapture log;
    // SetUp has emptied the manager, so id 1 is unknown for the event and for the type alike.
    EventManager::Disconnect(Events{7}, 1);
    EventManager::Disconnect<CoinsChanged>(1);
    EXPECT_THAT(log.Lines(), testing::SizeIs(2));
    EXPECT_EQ(log.Lines()[0].text, "Fail to Disconnect handler for event: 7");
    EXPECT_EQ(log.Lines()[1].text,
              "Fail to Disconnect handler! Can't find event handler for type CoinsChanged");
}

TEST_F(EventManagerTest, TypedEventsCarryDataAndDropHandlersOfDestroyedOwners) {
    engine::World world;
    engine::GameObject* owner = world.CreateGameObject("hud");
    int seen = 0;
    EventManager::Connect<CoinsChanged>([&](const CoinsChanged& e) { seen = e.coins; }, owner);
    EventManager::SendEvent(CoinsChanged{250});
    EXPECT_EQ(seen, 250);

    // The owner dies while its handler is still connected. The next send must skip that handler
    // and log it, so seen stays 250 instead of becoming 10.
    world.DestroyImmediate(owner);
    LogCapture log;
    EventManager::SendEvent(CoinsChanged{10});
    EXPECT_EQ(seen, 250);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "Event handler of CoinsChanged was destroyed without removing from EventManager!");
}

// The defaults matter: a failed Deserialize is recognised by the title "none". The tests also
// brace-initialise in this member order.
struct Record {
    std::string title = "none";
    int level = 1;
    float speed = 1.5f;
    ENGINE_JSON_FIELDS(Record, title, level, speed)
};

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // Joining the run's seed with the test's name keeps tests of one run in separate folders.
        // Leftovers under the same name are deleted before use.
        dir =
            std::filesystem::temp_directory_path() /
            ("pizzastore_fw_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::SetDataDir(dir);
    }
    void TearDown() override {
        engine::SetDataDir({});
        std::filesystem::remove_all(dir);
    }
    std::string Read(const std::string& rel) {
        // Binary mode compares the bytes as stored, without newline translation. A file that can't
        // be opened reads as an empty string.
        std::ifstream in(dir / rel, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};

TEST_F(FilesTest, TextIsWrittenAsUtf8AndLogged) {
    LogCapture log;
    const std::string text = "Cửa hàng pizza \u2014 ok";
    ASSERT_TRUE(Saver::Save("saves", "note", text, ".txt"));
    EXPECT_EQ(Read("saves/note.txt"), text);
    EXPECT_TRUE(log.Contains("<color=blue> Saved : file name = note at path = saves </color>"));

    ASSERT_TRUE(Saver::Save("plain.txt", text));
    EXPECT_EQ(Read("plain.txt"), text);
    EXPECT_TRUE(log.Contains("<color=blue> Saved at path = plain.txt </color>"));
}

TEST_F(FilesTest, PathsOutsideTheDataFolderAreRefused) {
    // An absolute path, a direct climb, and a climb hidden behind a subfolder:
    // "saves/../../escape.txt" still ends one level above the data folder.
    for (const char* bad : {"/tmp/escape.txt", "../escape.txt", "saves/../../escape.txt"}) {
        LogCapture log;
        EXPECT_FALSE(Saver::Save(bad, "x")) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.txt"));
}

TEST_F(FilesTest, RecordsRoundTripAsJson) {
    LogCapture log;
    Record r{"pizza", 3, 2.5f};
    ASSERT_TRUE(Saver::Save("records/r.json", r));
    EXPECT_TRUE(log.Contains("Saved 2 at records/r.json"));
    EXPECT_EQ(Read("records/r.json"), Serializer::Serialize(r));
    Record back = Loader::Load<Record>("records/r.json");
    EXPECT_EQ(back.title, "pizza");
    EXPECT_EQ(back.level, 3);

    Record over{"kept", 9, 9.f};
    // The folder exists because the save above made it; ofstream creates none. The temporary
    // stream closes at the end of this statement, so the text is on disk before Load reads it.
    std::ofstream(dir / "records/partial.json") << R"({"level": 4})";
    Loader::Load("records/partial.json", over);
    EXPECT_EQ(over.title, "kept");
    EXPECT_EQ(over.level, 4);
}

TEST(SerializerTest, OverrideKeepsMembersTheTextLacks) {
    engine::Log::SetEchoToStderr(false);
    Record r{"kept", 2, 3.f};
    Serializer::Override(R"({"speed": 0.5})", r);
    EXPECT_EQ(r.title, "kept");
    EXPECT_FLOAT_EQ(r.speed, 0.5f);
    LogCapture log;
    // Unparsable text gives a default-built Record and one logged error.
    Record d = Serializer::Deserialize<Record>("{broken");
    EXPECT_EQ(d.title, "none");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(LoaderTest, ReadsTextAssetsOfTheContentFolder) {
    engine::Log::SetEchoToStderr(false);
    // The asset is named without an extension, and the listing below returns names in the same
    // form.
    std::string text = Loader::LoadTexAsset("", "AudioCollection");
    EXPECT_NE(text.find("\"sfxClips\""), std::string::npos);
    auto names = Loader::GetAllFileNameFrom("");
    EXPECT_THAT(names, testing::Contains("AudioCollection"));
    LogCapture log;
    EXPECT_EQ(Loader::LoadTexAsset("..", "secrets"), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
