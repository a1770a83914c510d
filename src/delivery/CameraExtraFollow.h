#pragma once
// The route camera: keeps the offset to the bike it had at its first frame
// (no rotation, no smoothing).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BikeMovement;

class CameraExtraFollow : public engine::Component {
  public:
    engine::Ref<BikeMovement> bike;
    engine::Vector3 startCameraPosition{0.f};
    engine::Vector3 startPlayerPosition{0.f};

    void Start() override;
    void Update() override;
};
