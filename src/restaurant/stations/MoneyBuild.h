#pragma once
// The coin generator: a station without a pad that grows a small coin pile
// and hands it to the player. It keeps the base start.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/stations/BaseBuild.h"

class Coin;

class MoneyBuild : public BaseBuild {
  public:
    engine::Ref<Coin> coinPrefabs;
    float timeToSpawn = 1.f;
    engine::Ref<engine::GameObject> maxUI;
    float t = 0.f;
    int indexMoney = 0;
    float maxMoney = 20.f;
    engine::Vector3 current{0.f};
    std::vector<engine::Ref<engine::GameObject>> listTrans;  // the 3 pile spots
    std::vector<engine::Ref<Coin>> coins;

    void StartInGame() override;
};
