/*
 * Places the camera each frame from the two recorded start positions, not from its last position,
 * so no error builds up.
 */
#include "delivery/CameraExtraFollow.h"

#include "delivery/BikeMovement.h"
#include "engine/Transform.h"

void CameraExtraFollow::Start() {
    if (bike) startPlayerPosition = bike->transform().position();
    startCameraPosition = transform().position();
}

void CameraExtraFollow::Update() {
    if (!bike) return;
    transform().position(startCameraPosition + bike->transform().position() - startPlayerPosition);
}
