#pragma once
// The pickup zone beside a food or drinks station: hands the top item of the
// station's stack to a carrier standing in it, one item per catch, while the
// carrier holds no more than its capacity. The player's catch flag is set as
// it enters; a waiter's is held for a second and dropped when it leaves; a
// pizza-upgrade worker keeps its own and takes nothing at a drinks station.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class BaseBuild;
class BuildObject;

class CheckCollect : public engine::Component {
  public:
    static constexpr float kWaiterFirstCatch = 1.f;

    engine::Ref<BaseBuild> builds;  // the station on this object or a parent

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    // The producing station, bound on first use: contacts can come before Start.
    BuildObject* Station();
    bool warnedNoStation_ = false;
    // `builds` as a producing station, cast once per station it names.
    const BaseBuild* castFrom_ = nullptr;
    engine::Ref<BuildObject> castTo_;
};
