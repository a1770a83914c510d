#pragma once
// Counts heap allocations by replacing every global operator new. Include it
// from exactly one source file of a benchmark program. Counting runs only
// while `counting` is set; CountsAllocations() proves the replacement is the
// one in use before a zero is trusted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace alloc_count {

inline std::atomic<long long> allocations{0};
// Per thread: a frame's allocations are the frame thread's; the save copy's
// worker writes files of its own and is not counted.
inline thread_local bool counting = false;

inline void* Allocate(std::size_t size, std::size_t align = 0) noexcept {
    if (counting)
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    if (align > alignof(std::max_align_t)) {
        size = (size + align - 1) / align * align;
        return std::aligned_alloc(align, size);
    }
    return std::malloc(size);
}

inline void* AllocateOrThrow(std::size_t size, std::size_t align = 0) {
    void* p = Allocate(size, align);
    if (!p) throw std::bad_alloc();
    return p;
}

inline bool CountsAllocations() {
    allocations = 0;
    counting = true;
    {
        std::vector<int> probe(1);
        benchmark::DoNotOptimize(probe.data());
    }
    counting = false;
    const bool ok = allocations.load() == 1;
    allocations = 0;
    return ok;
}

}  // namespace alloc_count

// GCC pairs the inlined new and delete and flags malloc/free, which is how
// these replacements are meant to work.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    return alloc_count::AllocateOrThrow(n);
}
void* operator new[](std::size_t n) {
    return alloc_count::AllocateOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return alloc_count::Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return alloc_count::Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return alloc_count::AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return alloc_count::AllocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return alloc_count::Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return alloc_count::Allocate(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
