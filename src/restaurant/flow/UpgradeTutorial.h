#pragma once
// The upgrade tutorial: points at the upgrade panel until the first staff
// member is hired, then shows the new waiter with a camera tour. Only the
// store controller's hire-tutorial check enables it.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "restaurant/flow/Tutorial.h"

class UpgradeTutorial : public Tutorial {
  public:
    static constexpr float kTourTime = 2.f;
    static constexpr float kFollowTime = 2.f;
    static inline const engine::Vector3 kTourSpot{8.92f, 11.69f, -21.5f};

    engine::Ref<engine::GameObject> tutUIUpgadeNotShow;  // editor: panel closed
    engine::Ref<engine::GameObject> tutUIUpgadeShow;     // editor: panel open

    // The stored "upgrade_tutorial".
    static bool isDone() { return Storage::TutorialUpgrade(); }
    static void isDone(bool value) { Storage::TutorialUpgrade(value); }

    void Start() override;
    void Update() override;
    void CameraMoveFollowStaff(engine::Vector3 current);

    // The upgrade panel opened (true) or closed; its player tab chosen (true)
    // or its staff tab.
    void PanelShown(bool show);
    void PlayerTab(bool show);

  private:
    bool HintsLive() const;
    void Finish();
};
