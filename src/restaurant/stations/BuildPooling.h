#pragma once
// A pool of stations placed by content code; BuildUnitPoolContainer collects it.
#include "framework/CustomPool.h"
#include "restaurant/stations/BaseBuild.h"

class BuildPooling : public CustomPool<BaseBuild> {};
