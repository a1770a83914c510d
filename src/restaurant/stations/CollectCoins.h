#pragma once
// The money zone of a money-earning station; the station shows its pile's
// max marker. Collecting and looting come with the zone's own behaviour.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class BuildMoney;
class UICollectCoin;

class CollectCoins : public engine::Component {
  public:
    engine::Ref<engine::GameObject> maxUIMoney;
    engine::Ref<BuildMoney> build;
    float t = 0.f;
    bool tmp = false;
    engine::Ref<UICollectCoin> UIprefab;
};
