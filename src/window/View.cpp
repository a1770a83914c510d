/*
 * Turns a camera's pose and lens into one matrix, and uses such a matrix to place world points on
 * the screen.
 */
#include "window/View.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/Transform.h"

namespace window {

glm::mat4 ViewProjection(const engine::Camera& camera, float aspect) {
    const engine::Transform& t = camera.transform();
    // Scale is left out of the pose, so a scaled camera object does not distort the view.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView()), aspect,
                                                       camera.nearClipPlane, camera.farClipPlane);
    return projection * glm::inverse(pose);
}

engine::Vector3 Project(const glm::mat4& viewProjection, const engine::Vector3& world, float width,
                        float height) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
    const float w = clip.w;
    // Keeps a point in the camera's own plane from dividing by zero; the returned z is still the
    // true w.
    const float safe = w == 0.f ? 1e-6f : w;
    return {(clip.x / safe + 1.f) * 0.5f * width, (clip.y / safe + 1.f) * 0.5f * height, w};
}

}  // namespace window
