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

std::size_t SizeClass(std::size_t size) {
    return (std::max(size, sizeof(FreeBlock)) + kStep - 1) / kStep - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t cls = SizeClass(size);
    if (cls >= kClasses) return ::operator new(size);
    FreeBlock*& head = FreeList(cls);
    if (!head) return ::operator new((cls + 1) * kStep);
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

}  // namespace engine::block_pool
