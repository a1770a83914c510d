/*
 * Gathers stations into one registry; the extern templates leave their instantiation to a single
 * source file.
 */
#pragma once
// The registry of the stations.
#include "framework/PoolsContainer.h"
#include "restaurant/stations/BaseBuild.h"

class BuildUnitPoolContainer : public PoolsContainer<BaseBuild, BuildUnitPoolContainer> {};

extern template class CustomPool<BaseBuild>;
extern template class PoolsContainer<BaseBuild, BuildUnitPoolContainer>;
