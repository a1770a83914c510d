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

}  // namespace engine::block_pool
