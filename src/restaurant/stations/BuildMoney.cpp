/*
 * Holds a station's money pile to its cap and switches on the full marker of the child money zone,
 * which is looked up anew each time.
 */
#include "restaurant/stations/BuildMoney.h"

#include "engine/GameObject.h"
#include "restaurant/stations/CollectCoins.h"

CollectCoins* BuildMoney::MoneyZone() const {
    return gameObject().GetComponentInChildren<CollectCoins>(true);
}

void BuildMoney::AddToPile(float amount) {
    indexMoney += amount;
    const float cap = static_cast<float>(maxMoneyPrefabs);
    // With a cap of 100, 98 plus 5 is cut to 100.
    if (indexMoney <= cap) return;
    indexMoney = cap;
    if (CollectCoins* zone = MoneyZone()) Show(zone->maxUIMoney, true);
}

void BuildMoney::ShowFullMarkerIfFull() {
    if (indexMoney < static_cast<float>(maxMoneyPrefabs)) return;
    if (CollectCoins* zone = MoneyZone()) Show(zone->maxUIMoney, true);
}
