#pragma once
// A registry of pooled effects; the game keeps it but spawns nothing from it.
#include "framework/BasePoolUnit.h"
#include "framework/PoolsContainer.h"

// Base of a pooled effect.
class EffectPoolUnit : public BasePoolUnit {};

class EffectPoolContainer : public PoolsContainer<EffectPoolUnit, EffectPoolContainer> {};

extern template class CustomPool<EffectPoolUnit>;
extern template class PoolsContainer<EffectPoolUnit, EffectPoolContainer>;
