#include "restaurant/items/MaxUI.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/Tween.h"

void MaxUI::Spawn(float t) {
    // Labels stand in world space: the rise is a move of the world height.
    platform::DOMoveY(&transform(), transform().position().y + kRise, t)
        .OnComplete(ForThisUse([this] { ReturnToPool(); }));
}

void MaxUI::OnDisable() {
    if (gameObject().activeSelf()) return;
    platform::KillTweensOf(transform());
}
