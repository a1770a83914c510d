#pragma once
// The opening tutorial: the first pizza station, the first table, a camera
// tour, serving and collecting, each step with its hint; the store's unlock
// groups open when it ends. Its step is not stored: after a restart it
// passes at once the steps that the restored store already meets.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/flow/Tutorial.h"

class BuildObject;
class CoinBuild;

class StartTutorial : public Tutorial {
  public:
    static constexpr int kTour = 3;
    static constexpr int kServe = 4;
    static constexpr int kCollect = 5;
    static constexpr float kFirstFill = 2.f;
    static constexpr float kCoinsToEnd = 50.f;  // the balance must pass it
    static constexpr float kTourOut = 1.5f;
    static constexpr float kTourStay = 2.f;
    static constexpr float kTourBack = 2.f;
    static constexpr float kServeHintDelay = 0.75f;
    static inline const engine::Vector3 kTourSpot{2.17f, 12.65f, -22.31f};

    std::vector<engine::Ref<engine::GameObject>> tutUI1;  // editor: the step hints
    engine::Ref<engine::GameObject> text;                 // editor: the coin counter
    engine::Ref<BuildObject> pizzaTut;
    engine::Ref<CoinBuild> tableTut;
    bool isBuildNoTut = false;

    void Start() override;
    void Update() override;

    void StartInGame();
    void EnterTut(int lvTut);
    void DisableTut(bool a);
    // The coin counter's text from the balance.
    void UpdateUI();
    void CameraMove(engine::Vector3 current);

    // "1.5K" above 1000, else the balance ("950").
    static std::string CounterText(float balance);

  private:
    void HideHints();
    void ShowHint(int index);
    void EndTour();
};
