/*
 * Checks how a coin balance turns into text and when a label is rewritten. Each table row passes
 * one balance through both HudCoins and PanelCoins, which agree except on some round thousands. A
 * separate test drives ValueText with HudCoins on a real label, where the return value of Set
 * tells whether the text was written.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/UI.h"
#include "engine/World.h"
#include "ui/CoinText.h"

namespace {

struct CoinCase {
    const char* name;
    float balance;
    const char* hud;
    const char* panel;
};
// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const CoinCase& row, std::ostream* os) { *os << row.name; }

class CoinTextTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinTextTest, HudAndPanelForms) {
    const CoinCase& c = GetParam();
    EXPECT_EQ(ui::HudCoins(c.balance), c.hud);
    EXPECT_EQ(ui::PanelCoins(c.balance), c.panel);
}

// The K form starts strictly above 1000: 1000 stays "1000", while 1000.5 / 1000 = 1.0005 gives
// "1.00K". Only the HUD drops the decimals, at 10000 and 20000; 5000 and 12000 keep them.
INSTANTIATE_TEST_SUITE_P(Balances, CoinTextTest,
                         ::testing::Values(CoinCase{"Exactly1000", 1000.f, "1000", "1000"},
                                           CoinCase{"JustAbove1000", 1000.5f, "1.00K", "1.00K"},
                                           CoinCase{"OneAndAHalfK", 1500.f, "1.50K", "1.50K"},
                                           CoinCase{"FiveK", 5000.f, "5.00K", "5.00K"},
                                           CoinCase{"TenK", 10000.f, "10K", "10.00K"},
                                           CoinCase{"TwelveK", 12000.f, "12.00K", "12.00K"},
                                           CoinCase{"TwentyK", 20000.f, "20K", "20.00K"},
                                           CoinCase{"HalfCoin", 999.5f, "999.5", "999.5"},
                                           CoinCase{"Small", 250.f, "250", "250"},
                                           CoinCase{"Zero", 0.f, "0", "0"}),
                         [](const ::testing::TestParamInfo<CoinCase>& info) {
                             // Names become part of the test names, so they must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(ValueTextTest, RewritesOnlyOnAChange) {
    // Declared first so that it is destroyed last, after the reference to its label.
    engine::World world;
    auto* go = world.CreateGameObject("Label");
    engine::Ref<engine::Text> text(go->AddComponent<engine::Text>());
    ui::ValueText<float> shown;
    EXPECT_TRUE(shown.Set(text, 1500.f, ui::HudCoins));
    EXPECT_EQ(text->text(), "1.50K");
    // Set compares with the value it last wrote, not with the label's text.
    EXPECT_FALSE(shown.Set(text, 1500.f, ui::HudCoins));
    // Written from elsewhere meanwhile: the same value does not fight it...
    text->text("x");
    EXPECT_FALSE(shown.Set(text, 1500.f, ui::HudCoins));
    // ...but a new value is written.
    EXPECT_TRUE(shown.Set(text, 1000.f, ui::HudCoins));
    EXPECT_EQ(text->text(), "1000");
}

}  // namespace
