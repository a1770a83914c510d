#pragma once
// A pinhole camera and the screen it renders to.
//
// The screen belongs to the world (one per world, shared by its cameras): a
// phone held upright, 1080 x 1920 pixels unless set otherwise. Screen points
// are in pixels from the bottom-left corner, y up.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/World.h"

namespace engine {

class Camera;

class Screen : public WorldService {
  public:
    explicit Screen(World&) {}

    // The current world's screen.
    static int width();
    static int height();
    // Sizes below 1 pixel are refused with a warning.
    static void SetResolution(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Resize(int width, int height);

  private:
    int width_ = 1080;
    int height_ = 1920;
};

class Camera final : public Component {
  public:
    // Vertical field of view in degrees; kept within (0, 179].
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float degrees);
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    // Marks this camera as the main one whatever its object's name.
    bool isMainCamera = false;

    // The first shown, enabled camera of the loaded scenes (hierarchy order)
    // that is marked main or whose object is called "Main Camera"; null when
    // there is none.
    static Camera* main();

    // The screen of this camera's world.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Resizes the world's screen (every camera of the world shares it).
    void SetScreenSize(int width, int height);

    // Perspective projection through this camera's world pose: x, y in
    // screen pixels, z the depth along the camera's forward in world units.
    // A point behind the camera (z < 0) comes out mirrored through the screen
    // centre, as a projection matrix gives it; a point in the camera's own
    // plane (z = 0) is treated as a hair in front of it.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y in [0, 1] across the screen; z unchanged.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // The world point on the ray through a screen point at depth z.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    float fieldOfView_ = 60.f;
};

// Live cameras of a world, so Camera::main() needs no scene walk per call.
class CameraRegistry : public WorldService {
  public:
    explicit CameraRegistry(World&) { live_.reserve(8); }
    void Add(Camera* c);
    void Remove(Camera* c);
    const std::vector<Camera*>& live() const { return live_; }

  private:
    std::vector<Camera*> live_;
};

}  // namespace engine
