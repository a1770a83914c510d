/*
 * Animates a switch by tweening its handle's position and the colours of its images; the static
 * helpers also serve callers that have no ToggleButton. OnCreated records the off look before
 * anything moves and then listens to the toggle. OnSwitch picks between that look and the on look
 * and starts the tweens.
 */
#include "ui/ToggleButton.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/Ease.h"
#include "platform/Tween.h"
#include "platform/UITweens.h"

void ToggleButton::Slide(engine::RectTransform* handle, engine::Vector2 to, engine::Image* image,
                         engine::Color color) {
    // A switch flipped again mid-slide starts over from where it stands.
    if (handle) {
        platform::KillTweensOf(handle);
        platform::DOAnchorPos(handle, to, kHandleTime).SetEase(platform::Ease::InOutBack);
    }
    if (image) {
        platform::KillTweensOf(image);
        platform::DOColor(image, color, kColorTime);
    }
}

engine::Image* ToggleButton::BackgroundOf(engine::RectTransform* handle) {
    engine::Transform* parent = handle ? handle->transform().parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<engine::Image>() : nullptr;
}

void ToggleButton::OnCreated() {
    toggle = gameObject().GetComponent<engine::Toggle>();
    engine::RectTransform* handle = uiHandleRectTransform.get();
    if (handle) {
        handlePos = handle->anchoredPosition();
        handleImage = handle->gameObject().GetComponent<engine::Image>();
    }
    backGroundImage = BackgroundOf(handle);
    if (backGroundImage) backGroundDefaultColor = backGroundImage->color();
    if (handleImage) handleDefaultColor = handleImage->color();
    // Without a toggle the off look is still recorded, but nothing reacts to a change.
    if (!toggle) return;
    engine::Ref<ToggleButton> self(this);
    // The id is kept for OnDestroy, which reads 0 as nothing wired.
    listener_ = toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->OnSwitch(on);
    });
    // The listener hears only later changes, so a toggle that is already on gets its on look here.
    if (toggle->isOn()) OnSwitch(true);
}

void ToggleButton::OnDestroy() {
    if (toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

void ToggleButton::OnSwitch(bool on) {
    engine::RectTransform* handle = uiHandleRectTransform.get();
    // Negating the vector turns both axes: an off position of (-20, 0) gives (20, 0).
    Slide(handle, on ? -handlePos : handlePos, backGroundImage.get(),
          on ? backGroundActiveColor : backGroundDefaultColor);
    if (handleImage) {
        platform::KillTweensOf(handleImage.get());
        platform::DOColor(handleImage.get(), on ? handleActiveColor : handleDefaultColor,
                          kColorTime);
    }
}
