/*
 * Projects the followed object to the screen each frame and places the marker above that point, at
 * depth 0.
 */
#include "restaurant/flow/TutorialUI.h"

#include "engine/Camera.h"

void TutorialUI::Start() {
    // Measured once: a height of 1080 gives 108, and a later change of screen size is not picked
    // up.
    offset = engine::Vector3(0.f, static_cast<float>(engine::Screen::height() / 10), 0.f);
}

void TutorialUI::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!cus || !camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(cus->transform().position());
    transform().position(engine::Vector3(screen.x + offset.x, screen.y + offset.y, 0.f));
}
