/*
 * Eases deltaTime a tenth of the way to the unscaled frame time each update: from 0, a frame of
 * 0.02 gives 0.002.
 */
#include "framework/DisplayFPS.h"

#include "engine/Time.h"

void DisplayFPS::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}
