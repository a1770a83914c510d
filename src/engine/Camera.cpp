/*
 * Projects points between world, viewport and pixel space, and keeps the screen size and the list
 * of live cameras for each world. Cameras join the registry in OnEnable and leave it in OnDisable,
 * so main() usually has only a short list to scan. World to screen passes through viewport space,
 * and ScreenToWorldPoint runs the same steps backwards. The static Screen calls act on the current
 * world, while a camera's own calls use the world it belongs to.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Smallest depth the projection divides by, so that a point in the camera's plane gives a large
// finite result.
constexpr float kMinDepth = 1e-6f;

bool IsMainCandidate(const Camera& c) {
    return c.isActiveAndEnabled() && (c.isMainCamera || c.name() == "Main Camera");
}

Screen* CurrentScreen() {
    World* w = World::CurrentOrNull();
    return w ? &w->Service<Screen>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- screen

int Screen::width() {
    // The fallback without a world repeats the default of width_, so change the two together.
    Screen* s = CurrentScreen();
    return s ? s->width_ : 1080;
}

int Screen::height() {
    Screen* s = CurrentScreen();
    return s ? s->height_ : 1920;
}

void Screen::SetResolution(int width, int height) {
    if (Screen* s = CurrentScreen())
        s->Resize(width, height);
    else
        Log::Warning("Screen.SetResolution: no world");
}

void Screen::Resize(int width, int height) {
    // Both sizes stay at least 1, which lets aspect() and ScreenToViewportPoint divide by them.
    if (width < 1 || height < 1) {
        Log::Warning("Screen: refused resolution " + std::to_string(width) + "x" +
                     std::to_string(height) + ", keeping " + std::to_string(width_) + "x" +
                     std::to_string(height_));
        return;
    }
    width_ = width;
    height_ = height;
}

// ---------------------------------------------------------------- registry

void CameraRegistry::Add(Camera* c) {
    // A camera listed twice would be counted twice in main() and force the scene walk.
    if (std::find(live_.begin(), live_.end(), c) == live_.end()) live_.push_back(c);
}

void CameraRegistry::Remove(Camera* c) {
    std::erase(live_, c);
}

// ---------------------------------------------------------------- camera

void Camera::OnEnable() {
    world().Service<CameraRegistry>().Add(this);
}

void Camera::OnDisable() {
    if (auto* r = world().FindService<CameraRegistry>()) r->Remove(this);
}

void Camera::fieldOfView(float degrees) {
    // Tested first because std::clamp would let a NaN through; infinities are refused here too.
    if (!std::isfinite(degrees)) {
        Log::Warning("Camera.fieldOfView: not a number, kept " + std::to_string(fieldOfView_));
        return;
    }
    // At 0 degrees the half-angle tangent is 0 and the projection would divide by it; towards 180
    // it grows without bound.
    fieldOfView_ = std::clamp(degrees, 1e-3f, 179.f);
}

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    auto* registry = w->FindService<CameraRegistry>();
    if (!registry) return nullptr;
    Camera* only = nullptr;
    int count = 0;
    for (Camera* c : registry->live())
        if (IsMainCandidate(*c)) {
            only = c;
            ++count;
        }
    // The registry is in order of enabling, not of hierarchy, so it can settle the answer only
    // when there is no choice to make.
    if (count <= 1) return only;
    // Several candidates: the scene walk decides (rare, so its allocation is fine).
    for (Camera* c : w->FindObjectsOfType<Camera>())
        if (IsMainCandidate(*c)) return c;
    return only;
}

int Camera::pixelWidth() const {
    return world().Service<Screen>().Width();
}
int Camera::pixelHeight() const {
    return world().Service<Screen>().Height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
void Camera::SetScreenSize(int width, int height) {
    world().Service<Screen>().Resize(width, height);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    float z = local.z;
    // Keeps the sign of z, so a point just behind the camera is still mirrored.
    float depth = std::abs(z) < kMinDepth ? (z < 0.f ? -kMinDepth : kMinDepth) : z;
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // With a 60 degree view tanHalf is about 0.577, so a point 10 ahead and 5.77 up gives ndcY 1
    // and viewport y 1, the top edge.
    float ndcY = local.y / (depth * tanHalf);
    float ndcX = local.x / (depth * tanHalf * aspect());
    return Vector3((ndcX + 1.f) * 0.5f, (ndcY + 1.f) * 0.5f, z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return Vector3(screen.x / static_cast<float>(pixelWidth()),
                   screen.y / static_cast<float>(pixelHeight()), screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return Vector3(viewport.x * static_cast<float>(pixelWidth()),
                   viewport.y * static_cast<float>(pixelHeight()), viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector3 vp = ScreenToViewportPoint(screen);
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    float z = screen.z;
    // Undoes the viewport mapping, then the division by depth. With screen.z at 0 every screen
    // point gives the camera's own position.
    Vector3 local((vp.x * 2.f - 1.f) * z * tanHalf * aspect(), (vp.y * 2.f - 1.f) * z * tanHalf, z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

}  // namespace engine
