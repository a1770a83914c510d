#pragma once
// The money bag a beaten thief drops: throws out a heap of coins and, 0.75 s
// later, sends them to the player and pays the bag's amount.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/AllPool.h"

class Coin;
class UICollectCoin;

class MoneySpawnThief : public AllPool {
  public:
    static constexpr int kMaxCoins = 40;
    static constexpr float kPayDelay = 0.75f;

    float indexMoney = 0.f;
    std::vector<engine::Ref<engine::GameObject>> listTrans;  // the 9 pile spots
    std::vector<engine::Ref<Coin>> coinList;
    engine::Vector3 current{0.f};
    engine::Ref<Coin> coinPrefab;
    engine::Ref<UICollectCoin> UIprefab;

    void SpawnMoney(float index);
    engine::Vector3 SpawnObjectOnComplete(int value);
    // Coins thrown out for an amount: 40 above 40, else the amount rounded up.
    static int CoinCount(float index);

  private:
    void PayOut();
    bool payRefused_ = false;
};
