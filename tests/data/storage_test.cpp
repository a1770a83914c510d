#include "data/Storage.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/KeyValueStore.h"

namespace {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        platform::KeyValueStore::OpenInMemory();
    }
    void TearDown() override { platform::KeyValueStore::Close(); }
};

TEST_F(StorageTest, FreshDeviceReadsTheDefaultsAndWritesNothing) {
    EXPECT_EQ(Storage::CurrentLevel(), 0);
    EXPECT_EQ(Storage::CurrentTut(), 0);
    EXPECT_TRUE(Storage::Tutorial());
    EXPECT_TRUE(Storage::TutorialWin());
    EXPECT_FALSE(Storage::TutorialWater());
    EXPECT_FALSE(Storage::TutorialUpgrade());
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 200.f);
    EXPECT_EQ(Storage::PlayerSpeed(), 1);
    EXPECT_EQ(Storage::PlayerPizza(), 1);
    EXPECT_EQ(Storage::LevelPizzaBuild(), 1);
    EXPECT_EQ(Storage::LevelTableEat(), 1);
    EXPECT_EQ(Storage::LevelPrice(), 1);
    EXPECT_TRUE(Storage::MusicSetting());
    EXPECT_TRUE(Storage::VibrateSetting());
    EXPECT_TRUE(Storage::SoundSetting());
    EXPECT_TRUE(Storage::JoystickSetting());
    EXPECT_FALSE(Storage::HaveThief());
    EXPECT_FALSE(Storage::IsMinigame());
    EXPECT_FALSE(Storage::CarTutorial());
    EXPECT_FALSE(Storage::FirstInstall());
    EXPECT_TRUE(platform::KeyValueStore::Keys().empty());
}

TEST_F(StorageTest, WritesAreReadBackAtOnceUnderTheirExactKeys) {
    Storage::PlayerCoins(250.5f);
    Storage::CurrentLevel(1);
    Storage::HaveThief(true);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 250.5f);
    EXPECT_FLOAT_EQ(platform::KeyValueStore::LoadFloat("player_coins", 0.f), 250.5f);
    EXPECT_EQ(platform::KeyValueStore::LoadInt("current_level", -1), 1);
    EXPECT_TRUE(platform::KeyValueStore::LoadBool("have_thief", false));
}

TEST_F(StorageTest, KeyTableHasEveryKeyOnceInDeclarationOrder) {
    const auto& keys = Storage::Keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front().key, "current_level");
    EXPECT_EQ(keys.back().key, "first_install");
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i].key, keys[j].key);
    EXPECT_EQ(Storage::IS_FIGHT, "is_fight");
    EXPECT_EQ(Storage::PLAYER_INDEX_PIZZA_LEVEL, "pizza_player");
}

}  // namespace
