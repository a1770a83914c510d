// The one way the coin balance changes.
#include "restaurant/characters/Wallet.h"

#include <gtest/gtest.h>

#include "data/Storage.h"
#include "engine/Sqlite.h"
#include "platform/KeyValueStore.h"

namespace {

class WalletTest : public testing::Test {
  protected:
    void SetUp() override { platform::KeyValueStore::OpenInMemory(); }
    void TearDown() override {
        engine::SqliteKv::ResetForTest();
        platform::KeyValueStore::Close();
    }
};

TEST_F(WalletTest, EarningAddsToTheStoredBalance) {
    Storage::PlayerCoins(10.f);
    EXPECT_TRUE(Wallet::Earn(2.5f));
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 12.5f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 12.5f);
}

TEST_F(WalletTest, TrySpendTakesOnlyWhatTheBalanceCovers) {
    Storage::PlayerCoins(10.f);
    EXPECT_FALSE(Wallet::TrySpend(10.5f));
    EXPECT_FLOAT_EQ(Wallet::Balance(), 10.f) << "a refused spend changes nothing";
    EXPECT_TRUE(Wallet::TrySpend(10.f));
    EXPECT_FLOAT_EQ(Wallet::Balance(), 0.f);
}

// The clamping rules of a pad payment are pinned through Player::UnlockMap;
// here, that the caller learns what was taken.
TEST_F(WalletTest, SpendUpToReportsWhatItTook) {
    Storage::PlayerCoins(3.f);
    EXPECT_FLOAT_EQ(Wallet::SpendUpTo(5.f), 3.f);
    EXPECT_FLOAT_EQ(Wallet::SpendUpTo(5.f), 0.f);
    Storage::PlayerCoins(10.f);
    EXPECT_FLOAT_EQ(Wallet::SpendUpTo(4.f), 4.f);
    EXPECT_FLOAT_EQ(Wallet::Balance(), 6.f);
}

// A change the store could not take is refused whole: the balance stays and
// the caller learns that nothing happened.
TEST_F(WalletTest, AFailedWriteChangesNothing) {
    Storage::PlayerCoins(10.f);
    engine::SqliteKv::FailWritesForTest(4);
    EXPECT_FALSE(Wallet::Earn(5.f));
    EXPECT_FALSE(Wallet::TrySpend(4.f));
    EXPECT_FLOAT_EQ(Wallet::SpendUpTo(4.f), 0.f);
    EXPECT_FALSE(Wallet::Set(99.f));
    EXPECT_FLOAT_EQ(Wallet::Balance(), 10.f);
    EXPECT_FALSE(engine::SqliteKv::Saving());
    EXPECT_TRUE(Wallet::Earn(1.f));
    EXPECT_TRUE(engine::SqliteKv::Saving());
}

}  // namespace
