#include "engine/BlockPool.h"

#include <algorithm>
#include <new>

namespace engine::block_pool {
namespace {

constexpr std::size_t kStep = 16;
// Blocks up to 1 KiB are reused; under the address sanitizer none are, so
// that it still sees every use of a dropped block.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kClasses = 0;
#else
constexpr std::size_t kClasses = 64;
#endif

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock*& FreeList(std::size_t cls) {
    static FreeBlock* lists[kClasses > 0 ? kClasses : 1] = {};
    return lists[cls];
}

// Blocks made per class, handed out or free.
std::size_t& Made(std::size_t cls) {
    static std::size_t made[kClasses > 0 ? kClasses : 1] = {};
    return made[cls];
}

std::size_t SizeClass(std::size_t size) {
    return (std::max(size, sizeof(FreeBlock)) + kStep - 1) / kStep - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t cls = SizeClass(size);
    if (cls >= kClasses) return ::operator new(size);
    FreeBlock*& head = FreeList(cls);
    if (!head) {
        ++Made(cls);
        return ::operator new((cls + 1) * kStep);
    }
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t cls = SizeClass(size);
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    FreeBlock*& head = FreeList(cls);
    head = ::new (p) FreeBlock{head};
}

void Reserve(std::size_t largest, std::size_t count) {
    const std::size_t last = std::min(SizeClass(largest), kClasses == 0 ? 0 : kClasses - 1);
    for (std::size_t cls = 0; cls <= last && cls < kClasses; ++cls) {
        std::size_t& made = Made(cls);
        if (made >= count) continue;
        // One slab for the missing blocks: pooled blocks are never given back.
        const std::size_t block = (cls + 1) * kStep;
        const std::size_t missing = count - made;
        auto* slab = static_cast<unsigned char*>(::operator new(missing * block));
        FreeBlock*& head = FreeList(cls);
        for (std::size_t i = 0; i < missing; ++i) head = ::new (slab + i * block) FreeBlock{head};
        made = count;
    }
}

}  // namespace engine::block_pool
