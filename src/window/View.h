#pragma once
// The game camera's view as an OpenGL clip transform. The engine's camera
// space has x right, y up and z forward (left-handed), so a left-handed
// perspective gives the same screen points as Camera::WorldToScreenPoint.
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace window {

glm::mat4 ViewProjection(const engine::Camera& camera, float aspect);

// A world point through `viewProjection` to screen pixels (y up, as the
// engine's screen); z is the clip w, negative behind the camera.
engine::Vector3 Project(const glm::mat4& viewProjection, const engine::Vector3& world, float width,
                        float height);

}  // namespace window
