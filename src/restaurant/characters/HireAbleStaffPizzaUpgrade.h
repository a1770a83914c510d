#pragma once
// The worker candidate of a pizza-upgrade station: walks to its spot beside
// the station and waits there; a player touching it sees the hire panel with
// the price, its coin button enabled only while the coins cover it.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/NavAgent.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
class PizzaChangeBuild;

class HireAbleStaffPizzaUpgrade : public engine::Component {
  public:
    static constexpr float kAtSpot = 0.1f;

    bool isHire = false;
    engine::Ref<engine::GameObject> UIHire;
    engine::Ref<engine::GameObject> posToHire;
    engine::Ref<engine::GameObject> hireUI;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavAgent> nav;
    engine::Ref<engine::Button> buttonHireMoney;
    engine::Ref<engine::Text> hireMoney;
    engine::Ref<PizzaChangeBuild> build;  // the station whose worker it offers

    // The price as the panel shows it: thousands, a plain decimal, then "K".
    static std::string PriceLabel(float price);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void ChangeAnim();

  private:
    // The coin button follows the balance while the panel is shown.
    void RefreshButton();
};
