#include "framework/AllPoolContainer.h"

// The pool code is compiled once here; other files use these instantiations.
template class CustomPool<AllPool>;
template class PoolsContainer<AllPool, AllPoolContainer>;
