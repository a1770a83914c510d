// The settings panel on the real game scene: each switch is stored and
// applied the moment it flips, and the game start applies it again after a
// restart.
#include <gtest/gtest.h>

#include <string>

#include "content/MenuTemplates.h"
#include "framework/AudioManager.h"
#include "game/FloorGame.h"
#include "platform/Joystick.h"
#include "ui/Setting.h"

using floor_test::Entry;
using floor_test::Record;

namespace {

// The helpers are public because the rows of EachSwitch call JoystickIs and SoundIs from lambdas
// outside the class.
class Settings : public floor_test::FloorGame {
  public:
    void Play() {
        // Taken before the first Launch, so that Restart can put the same directory back before it
        // launches again.
        shippedContent_ = engine::Resources::ContentDir();
        doc_ = Document(Record(0, 1, {Entry(0, BUILD_PIZZA, true, false, 50.f, {-4.f, 0.f, 2.f})}));
        Launch(doc_);
        RegisterMenuTemplates(world());
    }
    // The app closed and started again on the same stored settings.
    void Restart() {
        // The old world goes before the new one is launched. Pointers to panels, toggles and
        // managers from before the call are dead afterwards and must be fetched again.
        world_.reset();
        engine::Resources::SetContentDir(shippedContent_);
        Launch(doc_);
        RegisterMenuTemplates(world());
    }
    // Opens the panel and lets it set itself up at its first frame.
    Setting* Open() {
        Setting* panel = Setting::Show();
        Step();
        return panel;
    }
    // Every joystick image enabled (shown) or every one disabled.
    static bool JoystickIs(bool shown) {
        // JoystickIs(false) is not the opposite of JoystickIs(true). Without a manager, with no
        // images or with a mixture, both are false, so an empty list can't pass as switched off.
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->joystickImage.empty()) return false;
        for (auto& image : gm->joystickImage)
            if (!image || image->enabled() != shown) return false;
        return true;
    }
    static bool SoundIs(bool on) {
        // Music and effects must both match. With one on and the other off, the answer is false
        // for either value of `on`.
        AudioManager* audio = AudioManager::Instance();
        return audio && audio->EnabledMusic() == on && audio->EnabledSFX() == on;
    }

    GameSave doc_;
    std::filesystem::path shippedContent_;
};

// The handle's on position mirrors the off one across the switch's middle.
engine::Vector2 OnHandle() {
    // Only x changes sign and y is kept, as the switch lies level.
    return {-MenuTemplates::kSwitchOffHandle.x, MenuTemplates::kSwitchOffHandle.y};
}

// Nothing is stored beforehand, so this also relies on the three switches being on by default.
TEST_F(Settings, OpeningWithEverythingOnSlidesEachSwitchOnAndChangesNothing) {
    Play();
    Setting* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (engine::Toggle* t :
         {panel->joystickBtn.get(), panel->soundBtn.get(), panel->vibrationBtn.get()})
        EXPECT_TRUE(t && t->isOn());
    EXPECT_EQ(panel->jtHandlePos, MenuTemplates::kSwitchOffHandle) << "read from the template";
    EXPECT_EQ(panel->sBackGroundDefaultColor, MenuTemplates::kSwitchOffColor);

    // The handles must have arrived after 0.4 s, while the background colours are given until 0.6
    // s.
    StepSeconds(0.4f);
    for (auto* h : {panel->jtHandleRectTransform.get(), panel->sHandleRectTransform.get(),
                    panel->vHandleRectTransform.get()})
        EXPECT_EQ(h->anchoredPosition(), OnHandle());
    StepSeconds(0.2f);
    for (auto* b : {panel->jtBackGroundImage.get(), panel->sBackGroundImage.get(),
                    panel->vBackGroundImage.get()})
        EXPECT_EQ(b->color(), MenuTemplates::kSwitchOnColor);

    // Sliding the switches on at opening must not write or apply anything different, so the stored
    // values and the running game are both read again.
    EXPECT_TRUE(Storage::JoystickSetting());
    EXPECT_TRUE(Storage::MusicSetting());
    EXPECT_TRUE(Storage::SoundSetting());
    EXPECT_TRUE(Storage::VibrateSetting());
    EXPECT_TRUE(JoystickIs(true));
    EXPECT_TRUE(SoundIs(true));
    EXPECT_TRUE(platform::Vibration::IsEnabled());
}

// One row for each switch. The pointers to members let a single test body reach the toggle and
// handle of whichever switch the row names, and the plain function pointers mean that the row's
// lambdas can't capture anything.
struct SwitchCase {
    const char* name;
    engine::Ref<engine::Toggle> Setting::*toggle;
    engine::Ref<engine::RectTransform> Setting::*handle;
    // Whether the stored settings the switch writes (all of them as one),
    // and what the game shows of it, are `on`.
    bool (*storedAs)(bool on);
    bool (*appliedAs)(bool on);
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

// Settings is already a test fixture, so the parameter is added through the interface class and
// not through TestWithParam, which would bring in a second Test base.
class EachSwitch : public Settings, public testing::WithParamInterface<SwitchCase> {};

// Takes one switch from on to off, through a restart, and back to on. The stored value, the effect
// in the game and the handle are checked along the way.
TEST_P(EachSwitch, StoresAndAppliesAtOnceAndTheNextStartKeepsIt) {
    const SwitchCase& c = GetParam();
    Play();
    Setting* panel = Open();
    ASSERT_NE(panel, nullptr);
    engine::Toggle* toggle = (panel->*c.toggle).get();
    ASSERT_TRUE(toggle->isOn());

    // No step is made between the click and the two checks, so storing and applying must both
    // happen inside the click.
    ASSERT_TRUE(toggle->Click());
    EXPECT_TRUE(c.storedAs(false)) << "stored at the flip";
    EXPECT_TRUE(c.appliedAs(false)) << "applied at the flip";
    StepSeconds(0.4f);
    EXPECT_EQ((panel->*c.handle)->anchoredPosition(), MenuTemplates::kSwitchOffHandle);

    Restart();
    // Checked before the panel is opened again, so the panel can't be what applied the setting.
    EXPECT_TRUE(c.storedAs(false));
    EXPECT_TRUE(c.appliedAs(false)) << "the game start applies the stored switch";
    // The earlier panel and toggle belonged to the world that Restart destroyed.
    panel = Open();
    toggle = (panel->*c.toggle).get();
    EXPECT_FALSE(toggle->isOn());
    StepSeconds(0.4f);
    EXPECT_EQ((panel->*c.handle)->anchoredPosition(), MenuTemplates::kSwitchOffHandle);

    ASSERT_TRUE(toggle->Click());
    EXPECT_TRUE(c.storedAs(true));
    EXPECT_TRUE(c.appliedAs(true));
    StepSeconds(0.4f);
    EXPECT_EQ((panel->*c.handle)->anchoredPosition(), OnHandle());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, EachSwitch,
    testing::Values(SwitchCase{"Joystick", &Setting::joystickBtn, &Setting::jtHandleRectTransform,
                               [](bool on) { return Storage::JoystickSetting() == on; },
                               [](bool on) { return Settings::JoystickIs(on); }},
                    SwitchCase{"Sound", &Setting::soundBtn, &Setting::sHandleRectTransform,
                               [](bool on) {
                                   // Both stored values must agree with `on`. If they differ, the
                                   // check fails for on and for off alike.
                                   return Storage::MusicSetting() == on &&
                                          Storage::SoundSetting() == on;
                               },
                               [](bool on) { return Settings::SoundIs(on); }},
                    SwitchCase{"Vibration", &Setting::vibrationBtn, &Setting::vHandleRectTransform,
                               [](bool on) { return Storage::VibrateSetting() == on; },
                               [](bool on) { return platform::Vibration::IsEnabled() == on; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored switch must win over code that hands the joystick back. The click stores off,
// settingJoystick() then reads off, and EnableJoystick gets false.
TEST_F(Settings, JoystickTurnedOffStaysOffWhenAFightOrARunRestoresIt) {
    Play();
    ASSERT_TRUE(Open()->joystickBtn->Click());
    ASSERT_TRUE(JoystickIs(false));
    // The end of a fight or a delivery run gives the joystick back from the
    // stored switch.
    gm()->EnableJoystick(GameManager::settingJoystick());
    EXPECT_TRUE(JoystickIs(false));
    Restart();
    EXPECT_TRUE(JoystickIs(false));
    // Done once more in the restarted game, where the manager is a new one and the value can only
    // come from the stored setting.
    gm()->EnableJoystick(GameManager::settingJoystick());
    EXPECT_TRUE(JoystickIs(false));
}

// One switch stands for two stored settings and shows on only when both are on. Here music is off
// and sound is on, so it opens off, and a single flip turns both on.
TEST_F(Settings, MusicAndSoundApartOpenTheSoundSwitchOffAndOneFlipJoinsThem) {
    Play();
    // Written after the launch but before the panel opens, because the panel reads the settings
    // while it sets itself up.
    Storage::MusicSetting(false);
    Storage::SoundSetting(true);
    Setting* panel = Open();
    EXPECT_FALSE(panel->soundBtn->isOn());
    StepSeconds(0.4f);
    EXPECT_EQ(panel->sHandleRectTransform->anchoredPosition(), MenuTemplates::kSwitchOffHandle);
    EXPECT_FALSE(Storage::MusicSetting()) << "opening changes no setting";

    ASSERT_TRUE(panel->soundBtn->Click());
    EXPECT_TRUE(Storage::MusicSetting());
    EXPECT_TRUE(Storage::SoundSetting());
    EXPECT_TRUE(SoundIs(true));
}

TEST_F(Settings, ThePanelClosesOnceThePlayerMoves) {
    Play();
    StepSeconds(2.f);  // past the camera opening, which holds the player
    ASSERT_NE(Open(), nullptr);
    Step(5);
    ASSERT_NE(Setting::Instance(), nullptr) << "a player standing still keeps it open";
    // Full push to the right, as if the player held the stick. The panel has 1 second to close
    // itself.
    gm()->joystick->SetScripted({1.f, 0.f});
    EXPECT_TRUE(StepUntil([] { return Setting::Instance() == nullptr; }, 1.f));
    gm()->joystick->ClearScripted();
}

// The three switches get their values in three ways: vibration by a click in the first panel, the
// joystick by a write from outside, and sound by being left alone. The second panel must show all
// three correctly.
TEST_F(Settings, EachOpeningIsFreshAndReadsTheStoredSwitches) {
    Play();
    Setting* first = Open();
    ASSERT_TRUE(first->vibrationBtn->Click());
    // After this, `first` must not be used any more. The step lets the closing finish before the
    // next opening.
    Setting::Close();
    Step();
    Storage::JoystickSetting(false);  // written elsewhere while closed
    Setting* second = Open();
    EXPECT_FALSE(second->vibrationBtn->isOn());
    EXPECT_FALSE(second->joystickBtn->isOn());
    EXPECT_TRUE(second->soundBtn->isOn());
}

}  // namespace
