#include "engine/Object.h"

namespace engine {
namespace detail {

std::uint32_t Slots::Acquire(Object* obj) {
    auto& t = table();
    auto& f = freeList();
    std::uint32_t slot;
    if (!f.empty()) {
        slot = f.back();
        f.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.size());
        t.emplace_back();
        // Every slot may come back at once: with the free list as large as
        // the table, a release never allocates.
        if (f.capacity() < t.capacity()) f.reserve(t.capacity());
    }
    t[slot].ptr = obj;
    return slot;
}

void Slots::Release(std::uint32_t slot) {
    auto& t = table();
    if (slot == 0 || slot >= t.size() || !t[slot].ptr) return;
    t[slot].ptr = nullptr;
    ++t[slot].generation;
    freeList().push_back(slot);
}

}  // namespace detail

namespace {
int nextInstanceId = 1;
}

Object::Object()
    : slot_(detail::Slots::Acquire(this)),
      generation_(detail::Slots::Generation(slot_)),
      instanceId_(nextInstanceId++) {}

Object::~Object() {
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    if (detail::Slots::Alive(slot_, generation_)) detail::Slots::Release(slot_);
}

}  // namespace engine
