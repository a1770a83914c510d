#pragma once
// An animated on/off switch for any toggle of a panel: the handle slides
// between its off position and the mirrored one, and the background and the
// handle take their on colours. The off look is whatever the template gives
// at creation, so a template holds its switches off. Set the fields while the
// object is hidden (as a template is built): creation is its first showing.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Listeners.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"

class ToggleButton : public engine::Component {
  public:
    static constexpr float kHandleTime = 0.4f;
    static constexpr float kColorTime = 0.6f;

    // ---- editor ----
    engine::Ref<engine::RectTransform> uiHandleRectTransform;
    engine::Color backGroundActiveColor = engine::Color::White();
    engine::Color handleActiveColor = engine::Color::White();

    // ---- taken at creation ----
    engine::Ref<engine::Toggle> toggle;
    engine::Vector2 handlePos{0.f};
    engine::Ref<engine::Image> backGroundImage;
    engine::Ref<engine::Image> handleImage;
    engine::Color backGroundDefaultColor = engine::Color::White();
    engine::Color handleDefaultColor = engine::Color::White();

    void OnCreated() override;
    void OnDestroy() override;
    void OnSwitch(bool on);

    // The slide of a switch's handle (in-out-back) and the recolouring of one
    // image, each from where it stands now; either may be missing.
    static void Slide(engine::RectTransform* handle, engine::Vector2 to, engine::Image* image,
                      engine::Color color);
    // The background of a switch: the image on the handle's parent.
    static engine::Image* BackgroundOf(engine::RectTransform* handle);

  private:
    engine::ListenerId listener_ = 0;
};
