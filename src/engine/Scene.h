#pragma once
#include <string>
#include <vector>

namespace engine {

class Transform;

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<Transform*>& Roots() const { return roots_; }

  private:
    friend class World;
    friend class Transform;
    std::string name_;
    std::vector<Transform*> roots_;
    bool loaded_ = true;
};

// A background scene load. Progress climbs to 0.9 while the scene "loads" and
// stays there while activation is held; the scene replaces the loaded ones at
// the next frame after activation is allowed.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace engine
