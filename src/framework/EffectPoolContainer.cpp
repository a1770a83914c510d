#include "framework/EffectPoolContainer.h"

// The pool code is compiled once here; other files use these instantiations.
template class CustomPool<EffectPoolUnit>;
template class PoolsContainer<EffectPoolUnit, EffectPoolContainer>;
