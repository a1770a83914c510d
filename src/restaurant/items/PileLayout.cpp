/*
 * Applies the wrap first, then picks the spot, adds the layer height and last the random offset,
 * so spot and layer both follow the wrapped index.
 */
#include "restaurant/items/PileLayout.h"

#include "engine/Random.h"
#include "engine/Transform.h"

engine::Vector3 PileSpot(const PileLayout& layout,
                         const std::vector<engine::Ref<engine::GameObject>>& spots, int index,
                         const engine::Vector3& fallback) {
    // With kMoneyPile, index 13 stays and lies on spot 4, one layer (0.15) up; index 28 becomes 1,
    // on the ground.
    if (layout.wrapFrom > 0 && index >= layout.wrapFrom) index %= layout.wrapTo;
    engine::Vector3 spot = fallback;
    if (!spots.empty()) {
        const auto& t = spots[static_cast<std::size_t>(index % layout.spots) % spots.size()];
        if (t) spot = t->transform().position();
    }
    spot += engine::vec3::up * (static_cast<float>(index / layout.spots) * layout.layer);
    if (layout.jitter > 0.f) {
        const float r1 = engine::Random::Range(-layout.jitter, layout.jitter);
        const float r2 = engine::Random::Range(-layout.jitter, layout.jitter);
        spot += engine::vec3::right * r1 + engine::vec3::forward * r2;
    }
    return spot;
}
