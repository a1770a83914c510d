/*
 * Holds the widget code that does more than store a value: clamping fills and fades, deciding
 * whether a tap counts, notifying listeners and checking line indices.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
float Clamp01OrZero(float v) {
    // std::clamp would let NaN through, since its comparisons with NaN are all false.
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
}  // namespace

void CanvasGroup::alpha(float value) {
    alpha_ = Clamp01OrZero(value);
}

void Image::fillAmount(float value) {
    fillAmount_ = Clamp01OrZero(value);
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Walks from the widget's own object to the root; one enabled group that is not interactable
    // is enough to refuse.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
                if (!group->destroyed() && group->enabled() && !group->interactable()) return false;
    return true;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A listener may destroy this button, so the condition tests the reference and not a member.
    Ref<Button> self(this);
    onClick.InvokeWhile([&] { return static_cast<bool>(self); });
    return true;
}

void Toggle::isOn(bool value) {
    if (isOn_ == value) return;
    // Stored before notifying, so a listener reads the new value, and one that sets the same value
    // again stops at the check above.
    isOn_ = value;
    onValueChanged.Invoke(value);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    isOn(!isOn_);
    return true;
}

void LineRenderer::positionCount(int count) {
    // Growing keeps the existing points; shrinking drops those at the end.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3(0.f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition on '" + name() + "': index " + std::to_string(index) +
                   " outside 0.." + std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition on '" + name() + "': index " + std::to_string(index) +
                   " outside 0.." + std::to_string(positionCount() - 1));
        return Vector3(0.f);
    }
    return positions_[static_cast<std::size_t>(index)];
}

}  // namespace engine
