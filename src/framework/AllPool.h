#pragma once
// Base of every pooled object but the stations; AllPoolContainer pools them.
#include "framework/BasePoolUnit.h"

class AllPool : public BasePoolUnit {};
