#pragma once
// The settings panel: three switches (the on-screen joystick, sound for music
// and effects together, vibration), each written to its stored setting and
// applied the moment it flips. It reads the settings afresh at every opening
// and keeps nothing; the template holds every switch off, since the off
// position and colour are read from it when the panel starts. The panel
// closes itself once the player moves. Close it (rather than Hide), so that
// each opening is a fresh instance.
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"

class Setting : public platform::PanelBase<Setting> {
  public:
    static constexpr int kOpenSound = 8;
    static constexpr int kClickSound = 7;
    // The player's animation speed above which the panel closes.
    static constexpr float kCloseSpeed = 0.2f;

    // ---- editor ----
    engine::Ref<engine::Toggle> joystickBtn;
    engine::Ref<engine::Toggle> soundBtn;
    engine::Ref<engine::Toggle> vibrationBtn;
    engine::Ref<engine::RectTransform> jtHandleRectTransform;
    engine::Ref<engine::RectTransform> sHandleRectTransform;
    engine::Ref<engine::RectTransform> vHandleRectTransform;
    engine::Color backGroundActiveColor = engine::Color::White();

    // ---- taken when the panel starts ----
    engine::Vector2 jtHandlePos{0.f};
    engine::Vector2 sHandlePos{0.f};
    engine::Vector2 vHandlePos{0.f};
    engine::Ref<engine::Image> jtBackGroundImage;
    engine::Ref<engine::Image> sBackGroundImage;
    engine::Ref<engine::Image> vBackGroundImage;
    engine::Color jtBackGroundDefaultColor = engine::Color::White();
    engine::Color sBackGroundDefaultColor = engine::Color::White();
    engine::Color vBackGroundDefaultColor = engine::Color::White();
    std::vector<engine::Ref<engine::Image>> jtImage;

    void Start() override;
    void Update() override;
    void OnPanelShown() override;

    // The toggles' handlers.
    void JoystickSwitch(bool on);
    void SoundSwitch(bool on);
    void VibrationSwitch(bool on);
    // The click sound, for the panel's own controls.
    void OnClosed();

  private:
    // The off look of one switch, as the template holds it.
    static void TakeOffLook(const engine::Ref<engine::RectTransform>& handle, engine::Vector2& pos,
                            engine::Ref<engine::Image>& background, engine::Color& color);
    void Animate(const engine::Ref<engine::RectTransform>& handle, engine::Vector2 pos,
                 const engine::Ref<engine::Image>& background, engine::Color offColor,
                 bool on) const;
    void Wire(const engine::Ref<engine::Toggle>& toggle, void (Setting::*handler)(bool));
};
