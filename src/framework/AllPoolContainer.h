#pragma once
// The registry of every pooled object but the stations.
#include "framework/AllPool.h"
#include "framework/PoolsContainer.h"

class AllPoolContainer : public PoolsContainer<AllPool, AllPoolContainer> {};

extern template class CustomPool<AllPool>;
extern template class PoolsContainer<AllPool, AllPoolContainer>;
