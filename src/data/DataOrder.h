#pragma once
// The order-size table seats draw from (data asset "DataOrder").
#include <vector>

#include "engine/Json.h"

struct BaseDataOrder {
    std::vector<int> indexPizza;
    std::vector<int> indexSanwich;
    ENGINE_JSON_FIELDS(BaseDataOrder, indexPizza, indexSanwich)
};

struct DataOrder {
    BaseDataOrder Data;
    ENGINE_JSON_FIELDS(DataOrder, Data)
};
