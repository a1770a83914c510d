#include "restaurant/stations/BuildUnitPoolContainer.h"

// The pool code is compiled once here; other files use these instantiations.
template class CustomPool<BaseBuild>;
template class PoolsContainer<BaseBuild, BuildUnitPoolContainer>;
