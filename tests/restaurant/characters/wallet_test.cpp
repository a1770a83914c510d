// The one way the coin balance changes.
#include "restaurant/characters/Wallet.h"

#include <gtest/gtest.h>

#include <string>

#include "data/Storage.h"
#include "platform/KeyValueStore.h"

namespace {

class WalletTest : public testing::Test {
  protected:
    void SetUp() override { platform::KeyValueStore::OpenInMemory(); }
    void TearDown() override { platform::KeyValueStore::Close(); }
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

struct SpendCase {
    const char* name;
    float balance;
    float amount;
    float taken;
    float after;
};
class SpendUpTo : public WalletTest, public testing::WithParamInterface<SpendCase> {};

TEST_P(SpendUpTo, TakesTheAmountOrWhatThereIsAndNothingFromAnEmptyPurse) {
    Storage::PlayerCoins(GetParam().balance);
    EXPECT_FLOAT_EQ(Wallet::SpendUpTo(GetParam().amount), GetParam().taken);
    EXPECT_FLOAT_EQ(Wallet::Balance(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Balances, SpendUpTo,
                         testing::Values(SpendCase{"Covered", 10.f, 4.f, 4.f, 6.f},
                                         SpendCase{"Short", 3.f, 5.f, 3.f, 0.f},
                                         SpendCase{"Empty", 0.f, 5.f, 0.f, 0.f},
                                         SpendCase{"InDebtStaysPut", -2.f, 1.f, 0.f, -2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
