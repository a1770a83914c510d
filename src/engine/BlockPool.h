#pragma once
// Small heap blocks that are made and dropped all through play (tween
// drivers, routine frames) come from here: a dropped block goes onto a free
// list for its size and the next request of that size takes it back, so
// steady play allocates none. Blocks larger than the pooled sizes go to the
// heap as usual. Single-threaded, like the frame.
#include <cstddef>

namespace engine::block_pool {

void* Allocate(std::size_t size);
// `size` is the one given to Allocate.
void Free(void* p, std::size_t size) noexcept;
// Every pooled size up to `largest` gets at least `count` blocks in all
// (handed out or free), so that up to that many at once allocate nothing
// more; sizes already that large are left as they are.
void Reserve(std::size_t largest, std::size_t count);

// An allocator over the pool, for the control blocks of shared state made
// all through play (std::allocate_shared).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::block_pool
