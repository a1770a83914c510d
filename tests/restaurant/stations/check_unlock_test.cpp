// The unlock pad on its own: its price text, and the single-coin and quick
// payments against a stand-in station and payer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/KeyValueStore.h"
#include "restaurant/characters/IUnlock.h"
#include "restaurant/stations/AttentionTween.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/CheckUnlock.h"
#include "restaurant/stations/ILock.h"
#include "support/ProcessState.h"
#include "support/RowName.h"

namespace {

struct PriceCase {
    float price;
    const char* text;
};

// Shows the expected text in a failure message instead of the bytes of the struct.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.text;
}

class PriceText : public testing::TestWithParam<PriceCase> {};

TEST_P(PriceText, DollarsThenThousandsWithTwoDecimalsUnlessWhole) {
    EXPECT_EQ(CheckUnlock::PriceText(GetParam().price), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Amounts, PriceText,
                         testing::Values(PriceCase{1000.f, "$1000"}, PriceCase{1001.f, "$1.00K"},
                                         PriceCase{2500.f, "$2.50K"}, PriceCase{3000.f, "$3K"},
                                         PriceCase{1500.f, "$1.50K"}, PriceCase{2000.f, "$2K"},
                                         PriceCase{92.5f, "$92.5"}, PriceCase{0.f, "$0"},
                                         PriceCase{150.f, "$150"}),
                         [](const auto& info) {
                             // googletest allows only letters, digits and underscores in a case
                             // name, so a price such as 92.5 cannot be used as it is.
                             return testing_support::RowName(info.param.price);
                         });

// A lockable station that records its unlocks.
class TestStation : public Lockable<BaseBuild> {
  public:
    // A counter rather than a flag, so that a second unlock would be noticed.
    int unlocks = 0;
    void UnLock() override {
        ++unlocks;
        isLock = false;
    }
};

class TestPayer : public engine::Component, public IUnlock {
  public:
    float balance = 0.f;
    bool refuse = false;  // the store takes no change of the balance
    // Pays as much of the price as the balance covers and returns what was really taken. With 200
    // against a price of 350 it returns 200 and keeps 0; with 1000 against 150 it returns 150 and
    // keeps 850.
    float UnlockMap(float coin) override {
        if (balance <= 0.f || refuse) return 0.f;
        const float left = balance > coin ? balance - coin : 0.f;
        const float taken = balance - left;
        balance = left;
        return taken;
    }
    // Still reports the full balance while refusing, so the pad learns of a refusal only from the
    // 0 that UnlockMap returns.
    float CoinValue() const override { return balance; }
};

class PadPayment : public testing::Test {
  protected:
    // Declared ahead of the world, so it is destroyed after it.
    testing_support::ProcessState state_;

    // Builds the pad as a child of its station, so switching the station off hides the pad too.
    // The text, fills and looks are wired by hand and must be in place before the first UpdateUI.
    void SetUp() override {
        world = std::make_unique<engine::World>();
        engine::GameObject* go = world->CreateGameObject("Station");
        station = go->AddComponent<TestStation>();
        engine::GameObject* padObject = world->CreateGameObject("Pad", &go->transform());
        pad = padObject->AddComponent<CheckUnlock>();
        pad->text =
            world->CreateGameObject("Price", &padObject->transform())->AddComponent<engine::Text>();
        for (int i = 0; i < 2; ++i) {
            pad->bound[i] = world->CreateGameObject("Fill", &padObject->transform())
                                ->AddComponent<engine::Image>();
            pad->bg[i] = world->CreateGameObject("Look", &padObject->transform());
        }
        payer = world->CreateGameObject("Payer")->AddComponent<TestPayer>();
    }
    // The raw pointers below point into the world and are dead from here on.
    void TearDown() override {
        world.reset();
    }
    // Sets the full price and the part still owed, then redraws. The pad does not pick up the new
    // numbers until UpdateUI runs.
    void Price(float full, float left) {
        station->isLock = true;
        station->defaultCoin = full;
        station->coinUnlock = left;
        pad->UpdateUI();
    }
    void StepSeconds(float s) {
        // Adding 0.5 rounds to the nearest frame; a quotient just under a whole number would
        // otherwise lose one. 0.6 s becomes 30 frames.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world->Step(0.02f);
    }

    std::unique_ptr<engine::World> world;
    TestStation* station = nullptr;
    CheckUnlock* pad = nullptr;
    TestPayer* payer = nullptr;
};

TEST_F(PadPayment, RedrawShowsThePaidShareAndThePriceLeft) {
    Price(400.f, 100.f);
    // Of 400, 300 is paid: (400 - 100) / 400 = 0.75.
    EXPECT_FLOAT_EQ(pad->bound[0]->fillAmount(), 0.75f);
    EXPECT_EQ(pad->text->text(), "$100");
    EXPECT_FALSE(pad->bg[0]->activeSelf());
    EXPECT_TRUE(pad->bg[1]->activeSelf());
    // unlockAds swaps the two looks, and the swap shows after a redraw.
    station->unlockAds = true;
    pad->UpdateUI();
    EXPECT_TRUE(pad->bg[0]->activeSelf());
    EXPECT_FALSE(pad->bg[1]->activeSelf());
}

TEST_F(PadPayment, TheAttentionPulsePlaysOnKeyStationsOnly) {
    auto* look = world->CreateGameObject("Look", &pad->transform());
    pad->effect = look->AddComponent<AttentionTween>();
    // Set before Price, because the redraw inside it is what starts the pulse.
    station->isKey = true;
    Price(100.f, 100.f);
    EXPECT_TRUE(pad->effect->isPlaying());
    StepSeconds(0.2f);
    EXPECT_GT(look->transform().localScale().x, 1.f);
    station->isKey = false;
    pad->UpdateUI();
    EXPECT_FALSE(pad->effect->isPlaying());
    // Stopping the pulse also puts the scale back to 1, wherever in the beat it was.
    EXPECT_FLOAT_EQ(look->transform().localScale().x, 1.f);
}

TEST_F(PadPayment, PartialQuickPaymentCountsDownAndLeavesThePad) {
    Price(350.f, 350.f);
    payer->balance = 200.f;
    pad->unlockQuick(payer);
    EXPECT_FLOAT_EQ(payer->balance, 0.f);
    // The debt changes at once, 350 - 200 = 150; the text and the fill catch up over the following
    // frames.
    EXPECT_FLOAT_EQ(station->coinUnlock, 150.f);
    StepSeconds(0.4f);
    // std::stoi throws on a leading "$", so this also shows that the running count is written as a
    // bare number. The dollar sign returns with the final redraw.
    const int midway = std::stoi(pad->text->text());
    EXPECT_LT(midway, 350);
    EXPECT_GT(midway, 150);
    StepSeconds(0.5f);
    EXPECT_EQ(pad->text->text(), "$150");
    // The share is taken from the full price of 350, not from what was owed before the payment.
    EXPECT_NEAR(pad->bound[0]->fillAmount(), 200.f / 350.f, 1e-5f);
    EXPECT_EQ(station->unlocks, 0);
}

TEST_F(PadPayment, FullQuickPaymentUnlocksWhenTheFillEnds) {
    Price(150.f, 150.f);
    payer->balance = 1000.f;
    pad->unlockQuick(payer);
    EXPECT_FLOAT_EQ(payer->balance, 850.f);
    EXPECT_FLOAT_EQ(station->coinUnlock, 0.f);
    // The money is gone at once, but the station opens only when the fill ends, somewhere between
    // 0.6 s and 0.9 s after the payment.
    StepSeconds(0.6f);
    EXPECT_EQ(station->unlocks, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(station->unlocks, 1);
    // After a full payment the text stays at the last value of the count, without the dollar sign.
    EXPECT_EQ(pad->text->text(), "0");
    // A repeat call after the price is gone unlocks nothing twice.
    pad->unlockQuick(payer);
    EXPECT_EQ(station->unlocks, 1);
}

TEST_F(PadPayment, NothingHappensWithoutABalance) {
    Price(150.f, 150.f);
    payer->balance = 0.f;
    pad->unlockQuick(payer);
    pad->unlockBuild(0.f);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(station->coinUnlock, 150.f);
    EXPECT_EQ(pad->text->text(), "$150");
}

struct RefusedCase {
    const char* name;
    float balance;  // below the price: a payment in part
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// Covers a balance below the price and one above it, since a part payment and a full one end
// differently.
class RefusedPayment : public PadPayment, public testing::WithParamInterface<RefusedCase> {};

// A payment the balance could not be stored for did not happen.
TEST_P(RefusedPayment, ThePadTakesNothing) {
    Price(150.f, 150.f);
    payer->balance = GetParam().balance;
    payer->refuse = true;
    pad->unlockQuick(payer);
    // Longer than the fill takes, so a late countdown or unlock would have shown by now.
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(payer->balance, GetParam().balance);
    EXPECT_FLOAT_EQ(station->coinUnlock, 150.f);
    EXPECT_EQ(station->unlocks, 0);
    EXPECT_EQ(pad->text->text(), "$150");
}

INSTANTIATE_TEST_SUITE_P(Payments, RefusedPayment,
                         testing::Values(RefusedCase{"InPart", 60.f}, RefusedCase{"InFull", 500.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadPayment, ASingleCoinLowersThePriceByOneAndTheLastOneUnlocksAtOnce) {
    Price(2.f, 2.f);
    // The argument is not the amount taken off: 0.5 lowers the price by a whole 1, from 2 to 1,
    // and so does 10 below. A zero argument, tried in an earlier test, takes nothing.
    pad->unlockBuild(0.5f);
    EXPECT_FLOAT_EQ(station->coinUnlock, 1.f);
    EXPECT_FLOAT_EQ(pad->bound[0]->fillAmount(), 0.5f);
    EXPECT_EQ(pad->text->text(), "$1");
    pad->unlockBuild(10.f);
    // No frame is stepped before this check: unlike a quick payment, the last coin unlocks inside
    // the call.
    EXPECT_EQ(station->unlocks, 1);
}

TEST_F(PadPayment, AHiddenPadFinishesNothing) {
    Price(150.f, 150.f);
    payer->balance = 1000.f;
    pad->unlockQuick(payer);
    // Hidden after the payment but before the fill ends, so the unlock that was still pending must
    // not run.
    station->gameObject().SetActive(false);
    StepSeconds(1.f);
    EXPECT_EQ(station->unlocks, 0);
}

}  // namespace
