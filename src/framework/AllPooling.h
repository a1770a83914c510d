#pragma once
// A pool of AllPool objects placed by content code; AllPoolContainer collects it.
#include "framework/AllPool.h"
#include "framework/CustomPool.h"

class AllPooling : public CustomPool<AllPool> {};
