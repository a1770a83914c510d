#pragma once
// Base of everything the engine owns (objects and components), and the
// generational handle game code keeps to them.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Assert.h"

namespace engine {

class Object;

namespace detail {

// Process-wide slot table. A slot's generation is bumped when its object is
// destroyed, so every handle taken before tests empty from then on.
struct Slot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
};

class Slots {
  public:
    static std::uint32_t Acquire(Object* obj);
    static void Release(std::uint32_t slot);
    static bool Alive(std::uint32_t slot, std::uint32_t generation) {
        return slot < table().size() && table()[slot].generation == generation &&
               table()[slot].ptr != nullptr;
    }
    static std::uint32_t Generation(std::uint32_t slot) { return table()[slot].generation; }

  private:
    // Inline so that every handle check compiles to a couple of loads.
    static std::vector<Slot>& table() { return table_; }
    static std::vector<std::uint32_t>& freeList() { return freeList_; }
    static inline std::vector<Slot> table_ = std::vector<Slot>(1);  // slot 0 is never handed out
    static inline std::vector<std::uint32_t> freeList_;
};

}  // namespace detail

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run; never reused.
    int GetInstanceID() const { return instanceId_; }
    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    // False once destroyed (the memory may still be waiting to be freed).
    bool IsAlive() const { return detail::Slots::Alive(slot_, generation_); }

  protected:
    // Called by the world when the object is destroyed: every handle empties.
    void ReleaseSlot();

  private:
    std::uint32_t slot_;
    std::uint32_t generation_;
    int instanceId_;
};

// A weak, generational handle. Tests empty after its target is destroyed and
// can never dangle: access goes through the slot table first.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { Reset(obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    void Reset(T* obj = nullptr) {
        ptr_ = obj;
        if (obj) {
            const Object* base = obj;
            slot_ = base->Slot();
            generation_ = base->Generation();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

    T* get() const { return ptr_ && detail::Slots::Alive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    // An empty handle is tested before use (`if (ref)`); reaching through one is a bug.
    T* Checked() const {
        T* p = get();
        ENGINE_ASSERT(p, "an empty engine::Ref was dereferenced");
        return p;
    }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
