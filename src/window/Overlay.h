#pragma once
// The 2D layer drawn through Dear ImGui over the solids: world labels, bars
// and order-bubble icons projected by the camera, the screen-space canvas
// (panels, buttons, toggles, texts), the on-screen stick while it is dragged,
// and the frame-time panel.
#include "engine/Math.h"
#include "window/Picture.h"

namespace window {

struct FrameStats {
    double lastMs = 0;           // drawing and presenting the last frame
    double averageMs = 0;        // over the last second
    double worstMs = 0;          // over the last second
    double framesPerSecond = 0;  // frames shown in the last second
    double stepsPerSecond = 0;
    int solids = 0;
};

// Draws into ImGui's background list; needs an ImGui frame in progress.
// `height` flips the engine's y-up screen points to ImGui's y-down.
void DrawOverlay(const Picture& picture, const glm::mat4& viewProjection, float width,
                 float height);
void DrawStats(const FrameStats& stats);

}  // namespace window
