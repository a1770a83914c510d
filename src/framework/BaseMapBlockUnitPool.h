#pragma once
// A pool of plain pooled units; no registry collects it.
#include "framework/BasePoolUnit.h"
#include "framework/CustomPool.h"

class BaseMapBlockUnitPool : public CustomPool<BasePoolUnit> {};
