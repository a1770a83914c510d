/*
 * Appends a reference per enter event and erases the first entry with the same address on exit; an
 * unknown collider changes nothing.
 */
#include "framework/OnExitTrigger.h"

#include <algorithm>

void OnExitTrigger::OnTriggerEnter(engine::Collider& other) {
    enterColliders.emplace_back(&other);
}

void OnExitTrigger::OnTriggerExit(engine::Collider& other) {
    auto it =
        std::find_if(enterColliders.begin(), enterColliders.end(),
                     [&](const engine::Ref<engine::Collider>& c) { return c.get() == &other; });
    if (it != enterColliders.end()) enterColliders.erase(it);
}
