#pragma once
// The coin generator: a station without a pad that grows a small coin pile,
// one coin per timeToSpawn up to the first whole number above maxMoney, and
// gives the player one coin (worth 1, no multiplier) per catch.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/stations/BaseBuild.h"

namespace engine {
class Collider;
}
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
    std::vector<engine::Ref<Coin>> coins;                    // oldest first

    // The base start, and an empty pile: a store reset took its coins back.
    void StartInGame() override;
    // Where pile coin `index` lies in kGeneratorPile (kept in `current`).
    engine::Vector3 SpawnObjectOnComplete(int index);
    // The "full" marker once the pile has passed its cap.
    void ShowFullMarkerIfFull();

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
};
