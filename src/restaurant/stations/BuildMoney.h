#pragma once
// Stations that earn money: the money lying at the station and its pile of
// coin objects. The money zone empties it.
#include <vector>

#include "engine/Object.h"
#include "restaurant/stations/BaseBuild.h"

class Coin;
class CollectCoins;

class BuildMoney : public BaseBuild {
  public:
    float indexMoney = 0.f;
    engine::Ref<Coin> coinPrefab;
    std::vector<engine::Ref<Coin>> coins;  // oldest first
    int maxMoneyPrefabs = 100;

    // The zone the player empties the pile from (a child), or null.
    CollectCoins* MoneyZone() const;
    // A payment laid on the pile: held to the cap, which shows the "full" marker.
    void AddToPile(float amount);
    // The marker after the pile was set from elsewhere (a stored pile put back).
    void ShowFullMarkerIfFull();
};
