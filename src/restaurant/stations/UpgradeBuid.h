#pragma once
// An upgrade room: bought at a pad like any station; once open, a visit
// swings its door and opens one of the pad upgrade panels.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "restaurant/stations/BaseBuild.h"
#include "restaurant/stations/ILock.h"

class CheckUnlock;
namespace engine {
class Collider;
}

enum TypeUpgrade : int {
    PLAYER_UPGRADE = 0,
    TABLE_UPGRADE = 1,
    MACHINE_UPGRADE = 2,
    STAFF_UPGRADE = 3,
};

class UpgradeBuid : public Lockable<BaseBuild> {
  public:
    static constexpr float kPanelDelay = 0.75f;
    static constexpr float kDoorOpenAngle = -80.f;
    static constexpr float kDoorCloseTime = 0.5f;

    // Opens the panel of a room type for a store. The menus sit above the
    // floor, so the content wires them in here; no opener opens nothing.
    using PanelOpener = void (*)(TypeUpgrade type, int store);
    static inline PanelOpener panelOpener = nullptr;

    TypeUpgrade types = PLAYER_UPGRADE;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::Image> delay;
    engine::Ref<CheckUnlock> checkUnlock;
    bool isOpen = false;

    // Only redraws the pad: a room has no rule that opens it at start.
    void StartInGame() override;
    // The room's own unlock: no count, no analytics, no unlock step.
    void UnLock() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Opens the room's panel by its type, for the room's store.
    void OpenPanel();

  private:
    void FillRing();
};
