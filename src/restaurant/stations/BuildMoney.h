#pragma once
// Stations that earn money: the money lying at the station and its pile of
// coin objects. The money zone empties it.
#include <vector>

#include "engine/Object.h"
#include "restaurant/stations/BaseBuild.h"

class Coin;

class BuildMoney : public BaseBuild {
  public:
    float indexMoney = 0.f;
    engine::Ref<Coin> coinPrefab;
    std::vector<engine::Ref<Coin>> coins;  // oldest first
    int maxMoneyPrefabs = 100;
};
