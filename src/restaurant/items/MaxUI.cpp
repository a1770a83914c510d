#include "restaurant/items/MaxUI.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "platform/Tween.h"

void MaxUI::Spawn(float t) {
    engine::Ref<MaxUI> self(this);
    std::uint32_t generation = useGeneration_;
    // Labels stand in world space: the rise is a move of the world height.
    platform::DOMoveY(&transform(), transform().position().y + kRise, t)
        .OnComplete([self, generation] {
            if (!self || self->useGeneration_ != generation) return;
            if (AllPoolContainer* pools = AllPoolContainer::Instance())
                pools->Release(self.get());
            else
                self->gameObject().SetActive(false);
        });
}

void MaxUI::OnDisable() {
    if (gameObject().activeSelf()) return;
    ++useGeneration_;
    platform::KillTweensOf(transform());
}
