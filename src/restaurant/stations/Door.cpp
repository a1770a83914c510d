#include "restaurant/stations/Door.h"

#include "engine/Physics.h"
#include "platform/Tween.h"
#include "restaurant/characters/Player.h"

void Door::Start() {
    isOpen = false;
}

void Door::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetComponent<Player>() || isOpen || !door) return;
    engine::Ref<Door> self(this);
    // Not killed by a leave: the door counts as open once this swing ends.
    platform::DOLocalRotate(&door->transform(), kOpen, kOpenTime).OnComplete([self] {
        if (self) self->isOpen = true;
    });
}

void Door::OnTriggerExit(engine::Collider& other) {
    if (!other.GetComponent<Player>()) return;
    isOpen = false;
    if (door) platform::DOLocalRotate(&door->transform(), kClosed, kCloseTime);
}
