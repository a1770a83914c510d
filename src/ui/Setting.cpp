/*
 * Moves three switches between an off look read from the template and an on look computed from it,
 * and passes each flip on to storage and to the system it governs. Start keeps a fixed order: read
 * the off looks, set the toggles from storage, wire the handlers, then call the handlers of the
 * switches that are on. The handlers share Animate, which relies on the positions and colours
 * taken in the first of these steps.
 */
#include "ui/Setting.h"

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "framework/AudioManager.h"
#include "platform/Vibration.h"
#include "restaurant/characters/Player.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/items/Feedback.h"
#include "ui/ToggleButton.h"

// A missing handle leaves pos as it was and gives a null background, so color keeps its default
// too.
void Setting::TakeOffLook(const engine::Ref<engine::RectTransform>& handle, engine::Vector2& pos,
                          engine::Ref<engine::Image>& background, engine::Color& color) {
    if (handle) pos = handle->anchoredPosition();
    background = ToggleButton::BackgroundOf(handle.get());
    if (background) color = background->color();
}

// Works from the recorded off position, not from where the handle is now, so quick flips do not
// add up. An off position of (-20, 5) gives (20, 5) for on.
void Setting::Animate(const engine::Ref<engine::RectTransform>& handle, engine::Vector2 pos,
                      const engine::Ref<engine::Image>& background, engine::Color offColor,
                      bool on) const {
    // On mirrors the handle across the switch's vertical middle.
    ToggleButton::Slide(handle.get(), on ? engine::Vector2(-pos.x, pos.y) : pos, background.get(),
                        on ? backGroundActiveColor : offColor);
}

void Setting::Wire(const engine::Ref<engine::Toggle>& toggle, void (Setting::*handler)(bool)) {
    if (!toggle) return;
    // The Ref is tested at each call, so a toggle that outlives the panel calls nothing.
    engine::Ref<Setting> self(this);
    toggle->onValueChanged.AddListener([self, handler](bool on) {
        if (self) (self.get()->*handler)(on);
    });
}

void Setting::Start() {
    // Without a game manager jtImage stays empty, and JoystickSwitch then only animates and
    // stores.
    if (GameManager* gm = GameManager::Instance()) jtImage = gm->joystickImage;
    TakeOffLook(jtHandleRectTransform, jtHandlePos, jtBackGroundImage, jtBackGroundDefaultColor);
    TakeOffLook(sHandleRectTransform, sHandlePos, sBackGroundImage, sBackGroundDefaultColor);
    TakeOffLook(vHandleRectTransform, vHandlePos, vBackGroundImage, vBackGroundDefaultColor);

    // No handler is wired yet: these only set the switches.
    if (joystickBtn && Storage::JoystickSetting()) joystickBtn->isOn(true);
    if (vibrationBtn && Storage::VibrateSetting()) vibrationBtn->isOn(true);
    // One switch stands for two settings: with music on and effects off it starts off, and both
    // stored values stay as they are until it is flipped.
    if (soundBtn && Storage::MusicSetting() && Storage::SoundSetting()) soundBtn->isOn(true);

    Wire(joystickBtn, &Setting::JoystickSwitch);
    Wire(vibrationBtn, &Setting::VibrationSwitch);
    Wire(soundBtn, &Setting::SoundSwitch);

    // The switches that are on slide to their on look while the panel opens.
    if (joystickBtn && joystickBtn->isOn()) JoystickSwitch(true);
    if (soundBtn && soundBtn->isOn()) SoundSwitch(true);
    if (vibrationBtn && vibrationBtn->isOn()) VibrationSwitch(Storage::VibrateSetting());
}

void Setting::Update() {
    GameManager* gm = GameManager::Instance();
    Player* player = gm ? gm->player.get() : nullptr;
    if (player && player->animSpd > kCloseSpeed) Close();
}

// Runs on each return to the top of the stack as well, so the sound is heard again then.
void Setting::OnPanelShown() {
    Feedback::Sound(kOpenSound);
}

void Setting::JoystickSwitch(bool on) {
    Animate(jtHandleRectTransform, jtHandlePos, jtBackGroundImage, jtBackGroundDefaultColor, on);
    for (auto& image : jtImage)
        if (image) image->enabled(on);
    Storage::JoystickSetting(on);
}

void Setting::SoundSwitch(bool on) {
    Animate(sHandleRectTransform, sHandlePos, sBackGroundImage, sBackGroundDefaultColor, on);
    // Both settings are written before the audio manager is told, since it is handed the values
    // read back from Storage.
    Storage::MusicSetting(on);
    Storage::SoundSetting(on);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->EnableMusic(Storage::MusicSetting());
        audio->EnableSFX(Storage::SoundSetting());
    }
}

void Setting::VibrationSwitch(bool on) {
    Animate(vHandleRectTransform, vHandlePos, vBackGroundImage, vBackGroundDefaultColor, on);
    Storage::VibrateSetting(on);
    platform::Vibration::SetEnabled(Storage::VibrateSetting());
}

void Setting::OnClosed() {
    Feedback::Sound(kClickSound);
}
