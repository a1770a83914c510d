#pragma once
// Where the n-th object of a pile or stack lies: on spot n % spots of its
// spot list, raised one layer for each full round of spots, with an optional
// small random offset on the ground plane. Long piles wrap back to the ground.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

struct PileLayout {
    int spots;           // spots per layer
    float layer;         // height of one layer
    float jitter = 0.f;  // largest random offset along x and z; 0 draws no random numbers
    int wrapFrom = 0;    // an index at or above this (when > 0) becomes
    int wrapTo = 1;      // index % wrapTo
};

// A table's money pile and a money bag's heap: 9 spots, 3 layers high, then
// back onto the ground from the 28th coin.
inline constexpr PileLayout kMoneyPile{9, 0.15f, 0.05f, 28, 9};
// The coin generator's small pile: 3 spots, 0.06 a layer, wrapping past 30.
inline constexpr PileLayout kGeneratorPile{3, 0.06f, 0.f, 31, 10};

// The place of pile object `index`. A missing spot list or spot stands at `fallback`.
engine::Vector3 PileSpot(const PileLayout& layout,
                         const std::vector<engine::Ref<engine::GameObject>>& spots, int index,
                         const engine::Vector3& fallback);
